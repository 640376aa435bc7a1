/* BitVector: operations at widths 1, 8, 64, 65 and 200, text and payloads. */
#include "util/bitvector.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace quzo::internal
{
namespace
{

BitVector hex(uint32_t w, const char* digits)
{
  return BitVector(w, digits, 16);
}

template <class T>
std::string printed(const T& x)
{
  std::ostringstream os;
  os << x;
  return os.str();
}

// Expected results computed independently with unbounded integers reduced
// modulo 2^w. Comparisons give 1 or 0.
struct OpCase
{
  uint32_t width;
  const char* op;
  const char* a;
  const char* b;
  const char* expected;
};

const OpCase kOpCases[] = {
    {1, "add", "0", "1", "1"},
    {1, "add", "1", "0", "1"},
    {1, "add", "1", "1", "0"},
    {1, "sub", "0", "1", "1"},
    {1, "sub", "1", "1", "0"},
    {1, "mul", "0", "1", "0"},
    {1, "mul", "1", "0", "0"},
    {1, "neg", "0", "1", "0"},
    {1, "neg", "1", "1", "1"},
    {1, "not", "0", "1", "1"},
    {1, "not", "1", "0", "0"},
    {1, "not", "1", "1", "0"},
    {1, "and", "1", "0", "0"},
    {1, "and", "1", "1", "1"},
    {1, "or", "0", "0", "0"},
    {1, "or", "1", "0", "1"},
    {1, "xor", "0", "1", "1"},
    {1, "xor", "1", "0", "1"},
    {1, "xor", "1", "1", "0"},
    {1, "udiv", "0", "1", "0"},
    {1, "udiv", "1", "0", "1"},
    {1, "urem", "0", "0", "0"},
    {1, "urem", "1", "0", "1"},
    {1, "urem", "1", "1", "0"},
    {1, "shl", "0", "0", "0"},
    {1, "shl", "0", "1", "0"},
    {1, "lshr", "0", "0", "0"},
    {1, "lshr", "1", "0", "1"},
    {1, "lshr", "1", "1", "0"},
    {1, "ashr", "1", "0", "1"},
    {1, "ashr", "1", "1", "1"},
    {1, "ult", "1", "0", "0"},
    {1, "ult", "1", "1", "0"},
    {1, "ule", "0", "1", "1"},
    {1, "ule", "1", "0", "0"},
    {1, "ule", "1", "1", "1"},
    {1, "slt", "0", "0", "0"},
    {1, "slt", "0", "1", "0"},
    {1, "slt", "1", "1", "0"},
    {1, "sle", "0", "0", "1"},
    {1, "sle", "0", "1", "0"},
    {1, "sle", "1", "1", "1"},
    {8, "add", "1", "ff", "0"},
    {8, "add", "35", "d6", "b"},
    {8, "add", "ff", "35", "34"},
    {8, "sub", "35", "7f", "b6"},
    {8, "sub", "ff", "0", "ff"},
    {8, "sub", "ff", "21", "de"},
    {8, "mul", "21", "7f", "5f"},
    {8, "mul", "21", "d6", "96"},
    {8, "mul", "ff", "21", "df"},
    {8, "neg", "1", "35", "ff"},
    {8, "neg", "35", "ff", "cb"},
    {8, "neg", "7f", "21", "81"},
    {8, "not", "1", "21", "fe"},
    {8, "not", "d6", "ff", "29"},
    {8, "not", "ff", "21", "0"},
    {8, "and", "0", "7f", "0"},
    {8, "and", "1", "d6", "0"},
    {8, "and", "7f", "d6", "56"},
    {8, "or", "21", "7f", "7f"},
    {8, "or", "7f", "d6", "ff"},
    {8, "or", "d6", "7f", "ff"},
    {8, "xor", "21", "7f", "5e"},
    {8, "xor", "d6", "7f", "a9"},
    {8, "xor", "ff", "0", "ff"},
    {8, "udiv", "21", "7f", "0"},
    {8, "udiv", "35", "0", "ff"},
    {8, "udiv", "7f", "d6", "0"},
    {8, "udiv", "d6", "d6", "1"},
    {8, "urem", "21", "d6", "21"},
    {8, "urem", "d6", "ff", "d6"},
    {8, "urem", "ff", "0", "ff"},
    {8, "shl", "35", "b", "0"},
    {8, "shl", "7f", "b8", "0"},
    {8, "shl", "80", "8", "0"},
    {8, "lshr", "21", "38", "0"},
    {8, "lshr", "35", "b", "0"},
    {8, "lshr", "7f", "1", "3f"},
    {8, "ashr", "1", "1", "0"},
    {8, "ashr", "80", "1", "c0"},
    {8, "ashr", "ff", "8", "ff"},
    {8, "ult", "0", "35", "1"},
    {8, "ult", "21", "80", "1"},
    {8, "ult", "21", "d6", "1"},
    {8, "ule", "35", "1", "0"},
    {8, "ule", "80", "80", "1"},
    {8, "ule", "d6", "0", "0"},
    {8, "slt", "1", "d6", "0"},
    {8, "slt", "7f", "35", "0"},
    {8, "slt", "d6", "35", "1"},
    {8, "sle", "0", "7f", "1"},
    {8, "sle", "1", "7f", "1"},
    {8, "sle", "d6", "7f", "1"},
    {64, "add", "21109d0dd18aa866", "68c422a76b4a4399", "89d4bfb53cd4ebff"},
    {64, "add", "5a03a612f5532e9c", "68c422a76b4a4399", "c2c7c8ba609d7235"},
    {64, "add", "ffffffffffffffff", "ffffffffffffffff", "fffffffffffffffe"},
    {64, "sub", "0", "21109d0dd18aa866", "deef62f22e75579a"},
    {64, "sub", "1", "5a03a612f5532e9c", "a5fc59ed0aacd165"},
    {64, "sub", "8000000000000000", "ffffffffffffffff", "8000000000000001"},
    {64, "mul", "1", "5a03a612f5532e9c", "5a03a612f5532e9c"},
    {64, "mul", "21109d0dd18aa866", "21109d0dd18aa866", "5ee5e86c88be08a4"},
    {64, "mul", "ffffffffffffffff", "5a03a612f5532e9c", "a5fc59ed0aacd164"},
    {64, "neg", "21109d0dd18aa866", "8000000000000000", "deef62f22e75579a"},
    {64, "neg", "68c422a76b4a4399", "21109d0dd18aa866", "973bdd5894b5bc67"},
    {64, "neg", "68c422a76b4a4399", "7fffffffffffffff", "973bdd5894b5bc67"},
    {64, "not", "21109d0dd18aa866", "ffffffffffffffff", "deef62f22e755799"},
    {64, "not", "68c422a76b4a4399", "7fffffffffffffff", "973bdd5894b5bc66"},
    {64, "not", "7fffffffffffffff", "7fffffffffffffff", "8000000000000000"},
    {64, "and", "21109d0dd18aa866", "0", "0"},
    {64, "and", "5a03a612f5532e9c", "7fffffffffffffff", "5a03a612f5532e9c"},
    {64, "and", "68c422a76b4a4399", "7fffffffffffffff", "68c422a76b4a4399"},
    {64, "or", "0", "1", "1"},
    {64, "or", "68c422a76b4a4399", "8000000000000000", "e8c422a76b4a4399"},
    {64, "or", "ffffffffffffffff", "68c422a76b4a4399", "ffffffffffffffff"},
    {64, "xor", "0", "68c422a76b4a4399", "68c422a76b4a4399"},
    {64, "xor", "7fffffffffffffff", "0", "7fffffffffffffff"},
    {64, "xor", "ffffffffffffffff", "21109d0dd18aa866", "deef62f22e755799"},
    {64, "udiv", "68c422a76b4a4399", "0", "ffffffffffffffff"},
    {64, "udiv", "7fffffffffffffff", "0", "ffffffffffffffff"},
    {64, "udiv", "7fffffffffffffff", "8000000000000000", "0"},
    {64, "udiv", "8000000000000000", "68c422a76b4a4399", "1"},
    {64, "urem", "0", "0", "0"},
    {64, "urem", "68c422a76b4a4399", "1", "0"},
    {64, "urem", "7fffffffffffffff", "68c422a76b4a4399", "173bdd5894b5bc66"},
    {64, "urem", "ffffffffffffffff", "7fffffffffffffff", "1"},
    {64, "shl", "5a03a612f5532e9c", "0", "5a03a612f5532e9c"},
    {64, "shl", "68c422a76b4a4399", "ae87eb6f5c6d13a1", "0"},
    {64, "shl", "ffffffffffffffff", "889351cd4847ec0e", "0"},
    {64, "lshr", "68c422a76b4a4399", "43", "0"},
    {64, "lshr", "8000000000000000", "40", "0"},
    {64, "lshr", "ffffffffffffffff", "43", "0"},
    {64, "ashr", "68c422a76b4a4399", "64514f4279c8c490", "0"},
    {64, "ashr", "7fffffffffffffff", "40", "0"},
    {64, "ashr", "8000000000000000", "0", "8000000000000000"},
    {64, "ult", "7fffffffffffffff", "68c422a76b4a4399", "0"},
    {64, "ult", "7fffffffffffffff", "ffffffffffffffff", "1"},
    {64, "ult", "ffffffffffffffff", "68c422a76b4a4399", "0"},
    {64, "ule", "0", "1", "1"},
    {64, "ule", "68c422a76b4a4399", "5a03a612f5532e9c", "0"},
    {64, "ule", "ffffffffffffffff", "21109d0dd18aa866", "0"},
    {64, "slt", "0", "5a03a612f5532e9c", "1"},
    {64, "slt", "1", "1", "0"},
    {64, "slt", "8000000000000000", "7fffffffffffffff", "1"},
    {64, "sle", "0", "1", "1"},
    {64, "sle", "21109d0dd18aa866", "1", "0"},
    {64, "sle", "21109d0dd18aa866", "68c422a76b4a4399", "1"},
    {65, "add", "11c74b6bff3c6544c", "1ffffffffffffffff", "11c74b6bff3c6544b"},
    {65, "add", "1ffffffffffffffff", "ffffffffffffffff", "fffffffffffffffe"},
    {65, "add", "1ffffffffffffffff", "1ffffffffffffffff", "1fffffffffffffffe"},
    {65, "sub", "0", "1", "1ffffffffffffffff"},
    {65, "sub", "1", "10000000000000000", "10000000000000001"},
    {65, "sub", "1a54f0c369d53827c", "1ffffffffffffffff", "1a54f0c369d53827d"},
    {65, "mul", "1", "1a54f0c369d53827c", "1a54f0c369d53827c"},
    {65, "mul", "ffffffffffffffff", "0", "0"},
    {65, "mul", "1a54f0c369d53827c", "1", "1a54f0c369d53827c"},
    {65, "neg", "1f52c148d7916ac1", "11c74b6bff3c6544c", "1e0ad3eb7286e953f"},
    {65, "neg", "1a54f0c369d53827c", "1", "5ab0f3c962ac7d84"},
    {65, "neg", "1ffffffffffffffff", "0", "1"},
    {65, "not", "1f52c148d7916ac1", "0", "1e0ad3eb7286e953e"},
    {65, "not", "11c74b6bff3c6544c", "1f52c148d7916ac1", "e38b49400c39abb3"},
    {65, "not", "1ffffffffffffffff", "ffffffffffffffff", "0"},
    {65, "and", "1", "10000000000000000", "0"},
    {65, "and", "10000000000000000", "ffffffffffffffff", "0"},
    {65, "and", "1ffffffffffffffff", "ffffffffffffffff", "ffffffffffffffff"},
    {65, "or", "1f52c148d7916ac1", "11c74b6bff3c6544c", "11f76f7fff7d77ecd"},
    {65, "or", "ffffffffffffffff", "ffffffffffffffff", "ffffffffffffffff"},
    {65, "or", "1ffffffffffffffff", "10000000000000000", "1ffffffffffffffff"},
    {65, "xor", "1f52c148d7916ac1", "1", "1f52c148d7916ac0"},
    {65, "xor", "1a54f0c369d53827c", "1ffffffffffffffff", "5ab0f3c962ac7d83"},
    {65, "xor", "1ffffffffffffffff", "0", "1ffffffffffffffff"},
    {65, "udiv", "0", "1", "0"},
    {65, "udiv", "1", "11c74b6bff3c6544c", "0"},
    {65, "udiv", "10000000000000000", "1a54f0c369d53827c", "0"},
    {65, "udiv", "11c74b6bff3c6544c", "0", "1ffffffffffffffff"},
    {65, "urem", "1", "0", "1"},
    {65, "urem", "11c74b6bff3c6544c", "1f52c148d7916ac1", "28beb305fa99383"},
    {65, "urem", "1a54f0c369d53827c", "0", "1a54f0c369d53827c"},
    {65, "urem", "1ffffffffffffffff", "0", "1ffffffffffffffff"},
    {65, "shl", "1f52c148d7916ac1", "44", "0"},
    {65, "shl", "11c74b6bff3c6544c", "41", "0"},
    {65, "shl", "1a54f0c369d53827c", "1db745e7bfe647a7", "0"},
    {65, "lshr", "0", "0", "0"},
    {65, "lshr", "1f52c148d7916ac1", "40", "0"},
    {65, "lshr", "ffffffffffffffff", "44", "0"},
    {65, "ashr", "0", "efe6f29be3a66048", "0"},
    {65, "ashr", "1", "1", "0"},
    {65, "ashr", "1f52c148d7916ac1", "44", "0"},
    {65, "ult", "1", "10000000000000000", "1"},
    {65, "ult", "11c74b6bff3c6544c", "11c74b6bff3c6544c", "0"},
    {65, "ult", "1a54f0c369d53827c", "1f52c148d7916ac1", "0"},
    {65, "ule", "1", "1f52c148d7916ac1", "1"},
    {65, "ule", "1a54f0c369d53827c", "11c74b6bff3c6544c", "0"},
    {65, "ule", "1ffffffffffffffff", "1ffffffffffffffff", "1"},
    {65, "slt", "1", "ffffffffffffffff", "1"},
    {65, "slt", "1ffffffffffffffff", "ffffffffffffffff", "1"},
    {65, "sle", "1f52c148d7916ac1", "1f52c148d7916ac1", "1"},
    {65, "sle", "10000000000000000", "0", "1"},
    {65, "sle", "11c74b6bff3c6544c", "0", "1"},
    {200, "add", "80000000000000000000000000000000000000000000000000", "0",
     "80000000000000000000000000000000000000000000000000"},
    {200, "add", "80000000000000000000000000000000000000000000000000", "1",
     "80000000000000000000000000000000000000000000000001"},
    {200, "add", "ffffffffffffffffffffffffffffffffffffffffffffffffff", "0",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "sub", "7fffffffffffffffffffffffffffffffffffffffffffffffff",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "80000000000000000000000000000000000000000000000000"},
    {200, "sub", "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd",
     "371c8da503189ea64f77df91f1e2f25defe92dd98327d9c84e"},
    {200, "sub", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd",
     "8a0e34374b37dc61b3fc9bb94f651db74d5a689a4d021b0dbf"},
    {200, "mul", "7fffffffffffffffffffffffffffffffffffffffffffffffff", "1",
     "7fffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "mul", "80000000000000000000000000000000000000000000000000",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "80000000000000000000000000000000000000000000000000"},
    {200, "mul", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "1454cb9fac292b3dd53563c1e8bcea12db57a6d34acfb5144"},
    {200, "neg", "0", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "0"},
    {200, "neg", "80000000000000000000000000000000000000000000000000", "0",
     "80000000000000000000000000000000000000000000000000"},
    {200, "neg", "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "7fffffffffffffffffffffffffffffffffffffffffffffffff",
     "5436f34c42e1d06f41d812637c0df9fa8b26b52dfe873c96b5"},
    {200, "not", "0", "0",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "not", "0", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "not", "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "5436f34c42e1d06f41d812637c0df9fa8b26b52dfe873c96b4"},
    {200, "and", "1", "80000000000000000000000000000000000000000000000000",
     "0"},
    {200, "and", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "1",
     "1"},
    {200, "and", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc", "1",
     "0"},
    {200, "or", "80000000000000000000000000000000000000000000000000", "0",
     "80000000000000000000000000000000000000000000000000"},
    {200, "or", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc", "0",
     "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc"},
    {200, "or", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "fffbbff7bd3f6fdcbeafeddfe3f6375ff6dbcfd2cb7bc7efff"},
    {200, "xor", "0", "0", "0"},
    {200, "xor", "7fffffffffffffffffffffffffffffffffffffffffffffffff",
     "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "d436f34c42e1d06f41d812637c0df9fa8b26b52dfe873c96b4"},
    {200, "xor", "febab346053d6d4c22aca9c3e174315ed24a8592cb5304aebc",
     "7fffffffffffffffffffffffffffffffffffffffffffffffff",
     "81454cb9fac292b3dd53563c1e8bcea12db57a6d34acfb5143"},
    {200, "udiv", "0", "0",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "udiv", "80000000000000000000000000000000000000000000000000", "0",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "udiv", "80000000000000000000000000000000000000000000000000",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff", "0"},
    {200, "udiv", "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b",
     "80000000000000000000000000000000000000000000000000", "1"},
    {200, "urem", "1", "1", "0"},
    {200, "urem", "1", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd",
     "1"},
    {200, "urem", "80000000000000000000000000000000000000000000000000", "0",
     "80000000000000000000000000000000000000000000000000"},
    {200, "urem", "ffffffffffffffffffffffffffffffffffffffffffffffffff", "1",
     "0"},
    {200, "shl", "0", "cb", "0"},
    {200, "shl", "1", "c8", "0"},
    {200, "shl", "ffffffffffffffffffffffffffffffffffffffffffffffffff", "1",
     "fffffffffffffffffffffffffffffffffffffffffffffffffe"},
    {200, "lshr", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "c8",
     "0"},
    {200, "lshr", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "cb",
     "0"},
    {200, "lshr", "80000000000000000000000000000000000000000000000000", "c7",
     "1"},
    {200, "ashr", "0", "1", "0"},
    {200, "ashr", "0", "cb", "0"},
    {200, "ashr", "ffffffffffffffffffffffffffffffffffffffffffffffffff", "c7",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {200, "ult", "0", "1", "1"},
    {200, "ult", "1", "0", "0"},
    {200, "ult", "7fffffffffffffffffffffffffffffffffffffffffffffffff", "0",
     "0"},
    {200, "ule", "0", "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "1"},
    {200, "ule", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd",
     "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b", "1"},
    {200, "ule", "7fffffffffffffffffffffffffffffffffffffffffffffffff", "0",
     "0"},
    {200, "slt", "80000000000000000000000000000000000000000000000000",
     "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "1"},
    {200, "slt", "80000000000000000000000000000000000000000000000000",
     "abc90cb3bd1e2f90be27ed9c83f2060574d94ad20178c3694b", "1"},
    {200, "slt", "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "1"},
    {200, "sle", "1", "7fffffffffffffffffffffffffffffffffffffffffffffffff",
     "1"},
    {200, "sle", "74ac7f0eba0590ea6eb00e0a920f13a784f01cf87e50e9a0fd", "0",
     "0"},
    {200, "sle", "ffffffffffffffffffffffffffffffffffffffffffffffffff",
     "ffffffffffffffffffffffffffffffffffffffffffffffffff", "1"},
};

BitVector apply(const std::string& op, const BitVector& a, const BitVector& b)
{
  uint32_t w = a.getSize();
  auto flag = [w](bool v) { return BitVector(w, v ? 1u : 0u); };
  if (op == "add") return a + b;
  if (op == "sub") return a - b;
  if (op == "mul") return a * b;
  if (op == "neg") return -a;
  if (op == "not") return ~a;
  if (op == "and") return a & b;
  if (op == "or") return a | b;
  if (op == "xor") return a ^ b;
  if (op == "udiv") return a.divideUnsignedTotal(b);
  if (op == "urem") return a.remainderUnsignedTotal(b);
  if (op == "shl") return a.leftShift(b);
  if (op == "lshr") return a.logicalRightShift(b);
  if (op == "ashr") return a.arithmeticRightShift(b);
  if (op == "ult") return flag(a.unsignedLessThan(b));
  if (op == "ule") return flag(a.unsignedLessThanEq(b));
  if (op == "slt") return flag(a.signedLessThan(b));
  if (op == "sle") return flag(a.signedLessThanEq(b));
  ADD_FAILURE() << "unknown operation " << op;
  return a;
}

TEST(BitVector, OperationsAgreeWithUnboundedArithmetic)
{
  for (const OpCase& c : kOpCases)
  {
    BitVector a = hex(c.width, c.a), b = hex(c.width, c.b);
    EXPECT_EQ(apply(c.op, a, b), hex(c.width, c.expected))
        << c.op << " width " << c.width << " a=" << c.a << " b=" << c.b;
  }
}

TEST(BitVector, ZeroDivisorAndComparisonsAboveOneWord)
{
  BitVector a = hex(65, "1ffffffffffffffff"), b = hex(65, "3");
  BitVector zero(65);
  EXPECT_EQ(a.remainderUnsignedTotal(zero), a);
  EXPECT_EQ(a.divideUnsignedTotal(zero), BitVector::mkOnes(65));
  EXPECT_FALSE(a.unsignedLessThan(b));
  EXPECT_EQ(b.unsignedLessThanEq(b), true);
  EXPECT_EQ(a.signedLessThan(b), true);
  EXPECT_EQ(a.signedLessThanEq(a), true);
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a >= b);
  EXPECT_FALSE(a <= b);
  EXPECT_TRUE(a > b);
}

TEST(BitVector, ConstructionReducesModuloTheWidth)
{
  EXPECT_EQ(BitVector(8, 256u).getValue(), 0);
  EXPECT_EQ(BitVector(8, -1).getValue(), 255);
  EXPECT_EQ(BitVector(4, Integer(-3)).getValue(), 13);
  EXPECT_EQ(BitVector(0, 7u).getValue(), 0);
  EXPECT_EQ(BitVector("0101", 2), BitVector(4, 5u));
  EXPECT_EQ(BitVector("0aF", 16), BitVector(12, 0xafu));
  EXPECT_EQ(BitVector(3, "13", 10), BitVector(3, 5u));
  EXPECT_THROW(BitVector("012", 2), std::invalid_argument);
  EXPECT_THROW(BitVector("", 16), std::invalid_argument);
  EXPECT_THROW(BitVector("-1", 16), std::invalid_argument);
  EXPECT_THROW(BitVector("11", 10), std::invalid_argument);
  EXPECT_THROW(BitVector(8, "-1", 10), std::invalid_argument);
  EXPECT_THROW(BitVector(8, "1z", 10), std::invalid_argument);
}

TEST(BitVector, SignedReadingAndBits)
{
  EXPECT_EQ(BitVector(8, 0x80u).toSignedInteger(), -128);
  EXPECT_EQ(BitVector(8, 0x7fu).toSignedInteger(), 127);
  EXPECT_EQ(BitVector(1, 1u).toSignedInteger(), -1);
  EXPECT_EQ(BitVector::mkOnes(200).toSignedInteger(), -1);
  EXPECT_EQ(BitVector().toSignedInteger(), 0);
  BitVector v(65);
  v.setBit(64, true).setBit(0, true);
  EXPECT_TRUE(v.isBitSet(64));
  EXPECT_FALSE(v.isBitSet(63));
  EXPECT_EQ(v.toInteger(), Integer(2).pow(64) + 1);
  v.setBit(64, false);
  EXPECT_EQ(v.getValue(), 1);
  EXPECT_THROW(v.isBitSet(65), std::invalid_argument);
  EXPECT_THROW(v.setBit(65, true), std::invalid_argument);
  EXPECT_EQ(BitVector(8, 64u).isPow2(), 7u);
  EXPECT_EQ(BitVector(8, 0u).isPow2(), 0u);
  EXPECT_EQ(BitVector(8, 6u).isPow2(), 0u);
}

TEST(BitVector, Makers)
{
  EXPECT_EQ(BitVector::mkOnes(8), BitVector(8, 255u));
  EXPECT_EQ(BitVector::mkOnes(0), BitVector());
  EXPECT_EQ(BitVector::mkMinSigned(8), BitVector(8, 128u));
  EXPECT_EQ(BitVector::mkMaxSigned(8), BitVector(8, 127u));
  EXPECT_EQ(BitVector::mkMinSigned(1), BitVector(1, 1u));
  EXPECT_EQ(BitVector::mkMaxSigned(1), BitVector(1, 0u));
  EXPECT_EQ(BitVector::mkMinSigned(65).toSignedInteger(), -Integer(2).pow(64));
  EXPECT_THROW(BitVector::mkMinSigned(0), std::invalid_argument);
  EXPECT_THROW(BitVector::mkMaxSigned(0), std::invalid_argument);
  EXPECT_EQ(BitVector::mkOne(3), BitVector(3, 1u));
  EXPECT_EQ(BitVector::mkZero(3), BitVector(3));
}

TEST(BitVector, ConcatExtractAndExtensions)
{
  BitVector hi(8, 0xabu), lo = hex(65, "10000000000000001");
  BitVector c = hi.concat(lo);
  EXPECT_EQ(c.getSize(), 73u);
  EXPECT_EQ(c, hex(73, "1570000000000000001"));  // 0xab << 65 = 0x156 << 64
  EXPECT_EQ(c.extract(72, 65), hi);
  EXPECT_EQ(c.extract(64, 0), lo);
  EXPECT_EQ(c.extract(67, 64), BitVector(4, 0x7u));
  EXPECT_EQ(BitVector(8, 0xf0u).extract(4, 4), BitVector(1, 1u));
  // high = low - 1 gives the empty value, equal to the width-0 zero.
  EXPECT_EQ(c.extract(9, 10), BitVector());
  EXPECT_EQ(c.extract(72, 73), BitVector());
  EXPECT_EQ(BitVector().concat(hi), hi);
  EXPECT_THROW(c.extract(73, 0), std::invalid_argument);
  EXPECT_THROW(c.extract(3, 5), std::invalid_argument);
  EXPECT_THROW(c.extract(73, 74), std::invalid_argument);
  EXPECT_EQ(BitVector(8, 0x80u).signExtend(4), BitVector(12, 0xf80u));
  EXPECT_EQ(BitVector(8, 0x7fu).signExtend(4), BitVector(12, 0x07fu));
  EXPECT_EQ(BitVector(1, 1u).signExtend(199), BitVector::mkOnes(200));
  EXPECT_EQ(BitVector(8, 0x80u).zeroExtend(192), hex(200, "80"));
  EXPECT_EQ(BitVector().signExtend(3), BitVector(3));
  EXPECT_THROW(BitVector(8).zeroExtend(0xfffffff8u), std::invalid_argument);
  BitVector big(0xfffffff0u);
  EXPECT_THROW(big.concat(BitVector(16)), std::invalid_argument);
}

TEST(BitVector, OperandsOfDifferentWidthsAreRejected)
{
  BitVector a(8, 1u), b(9, 1u);
  EXPECT_THROW(a + b, std::invalid_argument);
  EXPECT_THROW(a & b, std::invalid_argument);
  EXPECT_THROW(a.divideUnsignedTotal(b), std::invalid_argument);
  EXPECT_THROW(a.leftShift(b), std::invalid_argument);
  EXPECT_THROW((void)(a < b), std::invalid_argument);
  EXPECT_THROW(a.signedLessThan(b), std::invalid_argument);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
}

TEST(BitVector, TextIsPaddedOnlyInBaseTwo)
{
  EXPECT_EQ(BitVector(4, 5u).toString(2), "0101");
  EXPECT_EQ(printed(BitVector(4, 5u)), "0101");
  EXPECT_EQ(BitVector(8, 255u).toString(16), "ff");
  EXPECT_EQ(BitVector(8, 5u).toString(10), "5");
  EXPECT_EQ(BitVector(1, 0u).toString(2), "0");
  EXPECT_EQ(BitVector().toString(2), "0");
  EXPECT_EQ(BitVector(65, 1u).toString(2), std::string(64, '0') + "1");
  EXPECT_THROW(BitVector(8, 1u).toString(63), std::logic_error);
}

TEST(BitVector, HashMixesValueAndWidth)
{
  const uint64_t basis = 0xcbf29ce484222325ULL, prime = 0x100000001b3ULL;
  auto expected = [&](uint64_t valueHash, uint64_t width)
  { return (((valueHash ^ basis) * prime) ^ width) * prime; };
  EXPECT_EQ(BitVector(4, 5u).hash(), expected(5, 4));
  EXPECT_EQ(BitVector().hash(), expected(0, 0));
  EXPECT_EQ(hex(65, "10000000000000001").hash(), expected(3, 65));
  EXPECT_NE(BitVector(4, 5u).hash(), BitVector(5, 5u).hash());
  EXPECT_EQ(BitVectorHashFunction()(BitVector(4, 5u)), expected(5, 4));
}

TEST(BitVectorPayloads, PrintedFormsAndHashes)
{
  EXPECT_EQ(printed(BitVectorExtract(7, 0)), "[7:0]");
  EXPECT_EQ(printed(BitVectorBit(3)), "[3]");
  EXPECT_EQ(printed(IntToBitVector(16)), "[16]");
  EXPECT_EQ(printed(BitVectorSize(32)), "32");
  EXPECT_EQ(printed(BitVectorRepeat(2)), "2");
  EXPECT_EQ(printed(BitVectorRotateLeft(5)), "5");
  EXPECT_EQ(printed(BitVectorRotateRight(6)), "6");
  EXPECT_EQ(printed(BitVectorSignExtend(7)), "7");
  EXPECT_EQ(printed(BitVectorZeroExtend(8)), "8");
  EXPECT_EQ(BitVectorSizeHashFunction()(BitVectorSize(32)), 32u);
  EXPECT_EQ(BitVectorBitHashFunction()(3), 3u);
  EXPECT_EQ(IntToBitVectorHashFunction()(16), 16u);
  EXPECT_EQ(BitVectorRepeatHashFunction()(2), 2u);
  EXPECT_EQ(BitVectorRotateLeftHashFunction()(5), 5u);
  EXPECT_EQ(BitVectorRotateRightHashFunction()(6), 6u);
  EXPECT_EQ(BitVectorSignExtendHashFunction()(7), 7u);
  EXPECT_EQ(BitVectorZeroExtendHashFunction()(8), 8u);
  // low 0: 0 ^ ((7 + 0x9e3779b9) + 0 + 0).
  EXPECT_EQ(BitVectorExtractHashFunction()(BitVectorExtract(7, 0)),
            0x9e3779c0u);
  // The inner sum wraps at 2^32, the outer one does not.
  uint64_t t = 5;
  uint64_t inner = (0xffffffffULL + 0x9e3779b9ULL) & 0xffffffffULL;
  EXPECT_EQ(BitVectorExtractHashFunction()(BitVectorExtract(0xffffffffu, 5)),
            t ^ (inner + (t << 6) + (t >> 2)));
  EXPECT_TRUE(BitVectorExtract(7, 0) == BitVectorExtract(7, 0));
  EXPECT_FALSE(BitVectorExtract(7, 0) == BitVectorExtract(7, 1));
  EXPECT_EQ(static_cast<uint32_t>(BitVectorRepeat(4)), 4u);
}

}  // namespace
}  // namespace quzo::internal
