// The shortcut behind the look-ups of tables.h (FindUnit, FindPrefix,
// FindLeadingPrefix, FindTypeByName, FindTypeByDims, FindDefaultByDims):
// indexes beside the tables that give exactly the answers of the scans in
// table order (ScanUnit and the others), in about constant time.
//
// They cover entries 1..indexed and catch up lazily as entries are appended;
// a count that went down, or a FundCount that changed under an index by
// dimensions, rebuilds that index. Entries overwritten in place behind an
// unchanged count are not noticed: whoever does that drops the indexes.
#pragma once

namespace kelunor {

// Forgets every index; the next look-up builds it again from the tables.
void DropTableIndexes();

}  // namespace kelunor
