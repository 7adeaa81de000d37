#include "engine/format_digits.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kelunor {

void RoundDecimalPlain(double x, int digits, RoundedDecimal& out) {
    char sci[48];
    const auto res = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, digits - 1);
    // sci: [-]d.ddd...e[+-]xx
    const char* p = sci;
    out.negative = *p == '-';
    if (out.negative) ++p;
    out.count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') out.d[out.count++] = *p;
    ++p;
    const bool negExp = *p == '-';
    ++p;
    out.exponent = 0;
    std::from_chars(p, res.ptr, out.exponent);
    if (negExp) out.exponent = -out.exponent;
}

int DigitsWithoutTrailingZerosPlain(const RoundedDecimal& r) {
    int n = r.count;
    while (n > 1 && r.d[n - 1] == '0') --n;
    return n;
}

namespace {

// 10^0 .. 10^330 as the compiler rounds each literal: one rounding each.
constexpr long double Powers[] = {
    1e0L,   1e1L,   1e2L,   1e3L,   1e4L,   1e5L,   1e6L,   1e7L,   1e8L,   1e9L,   1e10L,  1e11L,  1e12L,
    1e13L,  1e14L,  1e15L,  1e16L,  1e17L,  1e18L,  1e19L,  1e20L,  1e21L,  1e22L,  1e23L,  1e24L,  1e25L,
    1e26L,  1e27L,  1e28L,  1e29L,  1e30L,  1e31L,  1e32L,  1e33L,  1e34L,  1e35L,  1e36L,  1e37L,  1e38L,
    1e39L,  1e40L,  1e41L,  1e42L,  1e43L,  1e44L,  1e45L,  1e46L,  1e47L,  1e48L,  1e49L,  1e50L,  1e51L,
    1e52L,  1e53L,  1e54L,  1e55L,  1e56L,  1e57L,  1e58L,  1e59L,  1e60L,  1e61L,  1e62L,  1e63L,  1e64L,
    1e65L,  1e66L,  1e67L,  1e68L,  1e69L,  1e70L,  1e71L,  1e72L,  1e73L,  1e74L,  1e75L,  1e76L,  1e77L,
    1e78L,  1e79L,  1e80L,  1e81L,  1e82L,  1e83L,  1e84L,  1e85L,  1e86L,  1e87L,  1e88L,  1e89L,  1e90L,
    1e91L,  1e92L,  1e93L,  1e94L,  1e95L,  1e96L,  1e97L,  1e98L,  1e99L,  1e100L, 1e101L, 1e102L, 1e103L,
    1e104L, 1e105L, 1e106L, 1e107L, 1e108L, 1e109L, 1e110L, 1e111L, 1e112L, 1e113L, 1e114L, 1e115L, 1e116L,
    1e117L, 1e118L, 1e119L, 1e120L, 1e121L, 1e122L, 1e123L, 1e124L, 1e125L, 1e126L, 1e127L, 1e128L, 1e129L,
    1e130L, 1e131L, 1e132L, 1e133L, 1e134L, 1e135L, 1e136L, 1e137L, 1e138L, 1e139L, 1e140L, 1e141L, 1e142L,
    1e143L, 1e144L, 1e145L, 1e146L, 1e147L, 1e148L, 1e149L, 1e150L, 1e151L, 1e152L, 1e153L, 1e154L, 1e155L,
    1e156L, 1e157L, 1e158L, 1e159L, 1e160L, 1e161L, 1e162L, 1e163L, 1e164L, 1e165L, 1e166L, 1e167L, 1e168L,
    1e169L, 1e170L, 1e171L, 1e172L, 1e173L, 1e174L, 1e175L, 1e176L, 1e177L, 1e178L, 1e179L, 1e180L, 1e181L,
    1e182L, 1e183L, 1e184L, 1e185L, 1e186L, 1e187L, 1e188L, 1e189L, 1e190L, 1e191L, 1e192L, 1e193L, 1e194L,
    1e195L, 1e196L, 1e197L, 1e198L, 1e199L, 1e200L, 1e201L, 1e202L, 1e203L, 1e204L, 1e205L, 1e206L, 1e207L,
    1e208L, 1e209L, 1e210L, 1e211L, 1e212L, 1e213L, 1e214L, 1e215L, 1e216L, 1e217L, 1e218L, 1e219L, 1e220L,
    1e221L, 1e222L, 1e223L, 1e224L, 1e225L, 1e226L, 1e227L, 1e228L, 1e229L, 1e230L, 1e231L, 1e232L, 1e233L,
    1e234L, 1e235L, 1e236L, 1e237L, 1e238L, 1e239L, 1e240L, 1e241L, 1e242L, 1e243L, 1e244L, 1e245L, 1e246L,
    1e247L, 1e248L, 1e249L, 1e250L, 1e251L, 1e252L, 1e253L, 1e254L, 1e255L, 1e256L, 1e257L, 1e258L, 1e259L,
    1e260L, 1e261L, 1e262L, 1e263L, 1e264L, 1e265L, 1e266L, 1e267L, 1e268L, 1e269L, 1e270L, 1e271L, 1e272L,
    1e273L, 1e274L, 1e275L, 1e276L, 1e277L, 1e278L, 1e279L, 1e280L, 1e281L, 1e282L, 1e283L, 1e284L, 1e285L,
    1e286L, 1e287L, 1e288L, 1e289L, 1e290L, 1e291L, 1e292L, 1e293L, 1e294L, 1e295L, 1e296L, 1e297L, 1e298L,
    1e299L, 1e300L, 1e301L, 1e302L, 1e303L, 1e304L, 1e305L, 1e306L, 1e307L, 1e308L, 1e309L, 1e310L, 1e311L,
    1e312L, 1e313L, 1e314L, 1e315L, 1e316L, 1e317L, 1e318L, 1e319L, 1e320L, 1e321L, 1e322L, 1e323L, 1e324L,
    1e325L, 1e326L, 1e327L, 1e328L, 1e329L, 1e330L};

// Scaling takes 10^k for |k| up to 316: 1e300 to 15 digits, 1e-300 to one.
static_assert(sizeof Powers / sizeof Powers[0] == 331);

// a * 10^k with the power rounded once and the product or quotient once.
long double Scaled(long double a, int k) { return k >= 0 ? a * Powers[k] : a / Powers[-k]; }

// 10^0 .. 10^15 exactly.
constexpr uint64_t WholePowers[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000};

// The two digits of 0..99, two at a time.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

uint64_t PairAt(uint32_t pair) {
    uint16_t two;
    std::memcpy(&two, DigitPairs + 2 * pair, 2);
    return two;
}

// n's `count` digits (1..8), leading zeros included, into d[0..7]: all
// eight made in one word, in memory order, and the leading ones shifted out.
void WriteDigits8(uint32_t n, int count, char* d) {
    const uint32_t high = n / 10000, low = n - high * 10000;
    const uint32_t a = high / 100, b = low / 100;
    uint64_t w = PairAt(a) | PairAt(high - a * 100) << 16 | PairAt(b) << 32 | PairAt(low - b * 100) << 48;
    w >>= 8 * (8 - count);
    std::memcpy(d, &w, sizeof w);
}

// n's `count` digits (at most 15), leading zeros included, into d, which
// has room for 16.
void WriteDigits(uint64_t n, int count, char* d) {
    if constexpr (std::endian::native != std::endian::little) {
        for (int i = count - 1; i >= 0; --i, n /= 10) d[i] = static_cast<char>('0' + n % 10);
    } else if (count > 8) {
        const uint64_t high = n / 100000000;
        WriteDigits8(static_cast<uint32_t>(high), count - 8, d);
        WriteDigits8(static_cast<uint32_t>(n - high * 100000000), 8, d + count - 8);
    } else {
        WriteDigits8(static_cast<uint32_t>(n), count, d);
    }
}

// 10^0 .. 10^212 as the compiler rounds each double literal: exact up to
// 10^22, one rounding beyond.
constexpr double DoublePowers[] = {
    1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,
    1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,
    1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,
    1e45,  1e46,  1e47,  1e48,  1e49,  1e50,  1e51,  1e52,  1e53,  1e54,  1e55,  1e56,  1e57,  1e58,  1e59,
    1e60,  1e61,  1e62,  1e63,  1e64,  1e65,  1e66,  1e67,  1e68,  1e69,  1e70,  1e71,  1e72,  1e73,  1e74,
    1e75,  1e76,  1e77,  1e78,  1e79,  1e80,  1e81,  1e82,  1e83,  1e84,  1e85,  1e86,  1e87,  1e88,  1e89,
    1e90,  1e91,  1e92,  1e93,  1e94,  1e95,  1e96,  1e97,  1e98,  1e99,  1e100, 1e101, 1e102, 1e103, 1e104,
    1e105, 1e106, 1e107, 1e108, 1e109, 1e110, 1e111, 1e112, 1e113, 1e114, 1e115, 1e116, 1e117, 1e118, 1e119,
    1e120, 1e121, 1e122, 1e123, 1e124, 1e125, 1e126, 1e127, 1e128, 1e129, 1e130, 1e131, 1e132, 1e133, 1e134,
    1e135, 1e136, 1e137, 1e138, 1e139, 1e140, 1e141, 1e142, 1e143, 1e144, 1e145, 1e146, 1e147, 1e148, 1e149,
    1e150, 1e151, 1e152, 1e153, 1e154, 1e155, 1e156, 1e157, 1e158, 1e159, 1e160, 1e161, 1e162, 1e163, 1e164,
    1e165, 1e166, 1e167, 1e168, 1e169, 1e170, 1e171, 1e172, 1e173, 1e174, 1e175, 1e176, 1e177, 1e178, 1e179,
    1e180, 1e181, 1e182, 1e183, 1e184, 1e185, 1e186, 1e187, 1e188, 1e189, 1e190, 1e191, 1e192, 1e193, 1e194,
    1e195, 1e196, 1e197, 1e198, 1e199, 1e200, 1e201, 1e202, 1e203, 1e204, 1e205, 1e206, 1e207, 1e208, 1e209,
    1e210, 1e211, 1e212};
static_assert(sizeof DoublePowers / sizeof DoublePowers[0] == 213);

double ScaledDouble(double a, int k) { return k >= 0 ? a * DoublePowers[k] : a / DoublePowers[-k]; }

// The rounding in the arithmetic of F, whose scaling of a value by 10^k
// carries a relative error below 2^-52: on the scaled value finally taken
// (below 10^digits + 4, at most 10^15 + 4, so within a signed 64-bit integer)
// the error then stays within the thousandth of a unit about a tie that is
// left to the definition.
template <typename F, F (*Scale)(F, int)>
bool RoundScaled(double x, int digits, F top, RoundedDecimal& out) {
    const double mag = std::fabs(x);
    // mag is normal: 2^(e2-1) <= mag < 2^e2, and the decimal exponent is e
    // or e + 1.
    const int e2 = static_cast<int>(std::bit_cast<uint64_t>(mag) >> 52) - 1022;
    int e = FloorLog10Pow2(e2 - 1);
    F s = Scale(mag, digits - 1 - e);
    if (s >= top + 4) {
        ++e;
        s = Scale(mag, digits - 1 - e);
    }
    const auto whole = static_cast<int64_t>(s);
    const F fraction = s - static_cast<F>(whole);
    if (std::fabs(fraction - static_cast<F>(0.5L)) < static_cast<F>(0.001L)) return false;
    uint64_t n = static_cast<uint64_t>(whole) + (fraction > static_cast<F>(0.5L) ? 1 : 0);
    if (n < WholePowers[digits - 1]) return false;
    if (n >= WholePowers[digits]) {
        // Rounded up to the next power of ten (or scaled a step too far,
        // where the value lies within a few units of it): 1 and zeros.
        n = WholePowers[digits - 1];
        ++e;
    }
    out.negative = std::signbit(x);
    out.count = digits;
    out.exponent = e;
    WriteDigits(n, digits, out.d);
    return true;
}

}  // namespace

// Within 1e-200..1e200 and up to 12 digits, doubles suffice: the power
// rounded at most once and the product or quotient once carry a relative
// error below 2^-52, less than 0.00023 of a unit on a value below 10^12 + 4.
// Elsewhere a 64-bit significand carries a relative error below 2^-63, less
// than 0.00011 of a unit on a value below 10^15 + 4.
bool RoundDecimalFast(double x, int digits, RoundedDecimal& out) {
    if (LDBL_MANT_DIG < 64 || digits < 1 || digits > 15) return false;
    const double mag = std::fabs(x);
    if (digits <= 12 && mag >= 1e-200 && mag <= 1e200)
        return RoundScaled<double, ScaledDouble>(x, digits, DoublePowers[digits], out);
    if (!(mag >= 1e-300 && mag <= 1e300)) return false;
    return RoundScaled<long double, Scaled>(x, digits, Powers[digits], out);
}

}  // namespace kelunor
