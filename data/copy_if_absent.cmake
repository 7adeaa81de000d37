# cmake -DSOURCE=... -DDESTINATION=... -P copy_if_absent.cmake
# Copies SOURCE to DESTINATION only when nothing exists there yet (not even a
# dangling symbolic link), so the user's own file is never replaced.
if(EXISTS "${DESTINATION}" OR IS_SYMLINK "${DESTINATION}")
  return()
endif()
get_filename_component(dir "${DESTINATION}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(COPY_FILE "${SOURCE}" "${DESTINATION}")
message(STATUS "Placed a starter ${DESTINATION}")
