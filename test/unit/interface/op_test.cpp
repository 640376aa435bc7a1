/*
 * Op: equality, kinds, indices and text.
 */
#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "interface_test.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/floatingpoint.h"
#include "util/regexp.h"

namespace quzo::test
{
namespace
{

class OpTest : public InterfaceTest
{
 protected:
  template <class T>
  Op indexed(Kind k, const T& payload)
  {
    return Op(&d_tm, k, d_nm->mkConst(payload));
  }
  /** The values of the indices of op. */
  static std::vector<std::string> indices(const Op& op)
  {
    std::vector<std::string> res;
    for (size_t i = 0; i < op.getNumIndices(); ++i)
    {
      Term t = op[i];
      EXPECT_EQ(t.getKind(), Kind::CONST_INTEGER);
      EXPECT_TRUE(t.getSort().isInteger());
      res.push_back(t.getIntegerValue());
    }
    return res;
  }
};

TEST_F(OpTest, NullAndPlainOperators)
{
  Op null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isIndexed());
  EXPECT_EQ(null.toString(), "NULL_TERM");
  EXPECT_EQ(std::hash<Op>()(null), 0u);
  EXPECT_API_ERROR(null.getKind(), "expected a non-null Kind");
  EXPECT_API_ERROR(null.getNumIndices(),
                   "invalid call to 'size_t quzo::Op::getNumIndices() const', "
                   "expected non-null object");
  EXPECT_API_ERROR(null[0],
                   "invalid call to 'quzo::Term quzo::Op::getIndexHelper("
                   "size_t)', expected non-null object");
  EXPECT_EQ(Op(&d_tm, Kind::NULL_TERM), null);
  EXPECT_TRUE(Op(&d_tm, Kind::NULL_TERM).isNull());

  TermManager other;
  Op add(&d_tm, Kind::ADD);
  EXPECT_EQ(add, Op(&other, Kind::ADD));
  EXPECT_NE(add, Op(&d_tm, Kind::SUB));
  EXPECT_EQ(add.toString(), "ADD");
  EXPECT_EQ(std::hash<Op>()(add), static_cast<size_t>(Kind::ADD));
  EXPECT_EQ(add.getNumIndices(), 0u);
  EXPECT_API_ERROR(
      add[0],
      "expected a non-null internal expression. This Op is not indexed.");
  EXPECT_EQ(Op(&d_tm, static_cast<Kind>(1000)).toString(), "UNDEFINED_KIND");
}

TEST_F(OpTest, IndexedOperators)
{
  Op ext = indexed(Kind::BITVECTOR_EXTRACT, internal::BitVectorExtract(7, 4));
  EXPECT_TRUE(ext.isIndexed());
  EXPECT_EQ(ext.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_EQ(indices(ext), (std::vector<std::string>{"7", "4"}));
  EXPECT_EQ(ext, indexed(Kind::BITVECTOR_EXTRACT,
                         internal::BitVectorExtract(7, 4)));
  EXPECT_NE(ext, indexed(Kind::BITVECTOR_EXTRACT,
                         internal::BitVectorExtract(7, 3)));
  EXPECT_NE(ext, Op(&d_tm, Kind::BITVECTOR_EXTRACT));
  EXPECT_EQ(std::hash<Op>()(ext), ext.getNode().getId());
  EXPECT_EQ(ext.toString(), "(_ extract 7 4)");

  Op zext = indexed(Kind::BITVECTOR_ZERO_EXTEND,
                    internal::BitVectorZeroExtend(3));
  EXPECT_EQ(indices(zext), std::vector<std::string>{"3"});
  EXPECT_API_ERROR(zext[1], "index out of bound");

  Op div = indexed(Kind::DIVISIBLE,
                   internal::Divisible(internal::Integer("123456789012345")));
  EXPECT_EQ(indices(div), std::vector<std::string>{"123456789012345"});

  Op tofp = indexed(Kind::FLOATINGPOINT_TO_FP_FROM_REAL,
                    internal::FloatingPointToFPReal(5, 11));
  EXPECT_EQ(indices(tofp), (std::vector<std::string>{"5", "11"}));
  Op loop = indexed(Kind::REGEXP_LOOP, internal::RegExpLoop(1, 3));
  EXPECT_EQ(indices(loop), (std::vector<std::string>{"1", "3"}));

  Op proj = Op(&d_tm,
               Kind::TUPLE_PROJECT,
               d_nm->mkConst(internal::kind::TUPLE_PROJECT_OP,
                             internal::ProjectOp({2, 0, 2})));
  EXPECT_EQ(indices(proj), (std::vector<std::string>{"2", "0", "2"}));
  Op none = Op(&d_tm,
               Kind::TUPLE_PROJECT,
               d_nm->mkConst(internal::kind::TUPLE_PROJECT_OP,
                             internal::ProjectOp({})));
  EXPECT_EQ(none.getNumIndices(), 0u);
  EXPECT_API_ERROR(none[0], "index out of bound");

  /* An operator constant of a kind without index handling. */
  Op odd(&d_tm, Kind::ADD, d_nm->mkConst(true));
  EXPECT_API_ERROR(odd.getNumIndices(), "Unhandled kind CONST_BOOLEAN");
  Op internalOnly(&d_tm, Kind::ADD, d_nm->mkConst(internal::kind::FLOATINGPOINT_TO_UBV_TOTAL_OP, internal::FloatingPointToUBVTotal(4)));
  EXPECT_API_ERROR(internalOnly.getNumIndices(), "Unhandled kind INTERNAL_KIND");
}

}  // namespace
}  // namespace quzo::test
