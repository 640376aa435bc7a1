/* Inference and incompleteness identifiers, lemma flags and theory sets. */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "theory/theory_id_set.h"
#include "util/rational.h"

namespace quzo::internal::theory
{
namespace
{

template <class T>
std::string printed(T v)
{
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

TEST(InferenceId, PrintsItsNameAndNumbersOutsideAsUnhandled)
{
  struct Case
  {
    uint32_t d_number;
    const char* d_name;
  };
  for (const Case& c :
       {Case{0, "NONE"}, Case{2, "EQ_CONSTANT_MERGE"}, Case{7, "EXTT_SIMPLIFY"},
        Case{8, "ARITH_BLACK_BOX"}, Case{66, "FF_LEMMA"},
        Case{288, "STRINGS_I_NORM_S"}, Case{370, "STRINGS_CMI_SPLIT"},
        Case{391, "PLUGIN_LEMMA"}, Case{392, "?"}, Case{393, "?Unhandled"},
        Case{500, "?Unhandled"}})
  {
    EXPECT_EQ(printed(static_cast<InferenceId>(c.d_number)), c.d_name)
        << c.d_number;
  }
  EXPECT_EQ(inferenceIdFromName("ARITH_UNATE"), InferenceId::ARITH_UNATE);
  EXPECT_FALSE(inferenceIdFromName("NO_SUCH_INFERENCE").has_value());
}

TEST(InferenceId, TravelsAsIntegerConstant)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node c = mkInferenceIdConst(nm, InferenceId::ARITH_BLACK_BOX);
  EXPECT_EQ(c, nm->mkConstInt(Rational(8)));
  InferenceId id = InferenceId::NONE;
  EXPECT_TRUE(getInferenceId(c, id));
  EXPECT_EQ(id, InferenceId::ARITH_BLACK_BOX);

  // Any 32-bit number reads back, also one beyond the enumeration.
  EXPECT_TRUE(getInferenceId(nm->mkConstInt(Rational(500)), id));
  EXPECT_EQ(static_cast<uint32_t>(id), 500u);
  EXPECT_EQ(printed(id), "?Unhandled");

  // Refusals leave the output alone.
  id = InferenceId::INPUT;
  Node refused[] = {nm->mkConstInt(Rational(-1)),
                    nm->mkConstReal(Rational(1, 2)),
                    nm->mkConstInt(Rational(Integer("4294967296"))),
                    nm->mkVar("x", nm->integerType(), true), Node::null()};
  for (const Node& n : refused)
  {
    EXPECT_FALSE(getInferenceId(n, id));
    EXPECT_EQ(id, InferenceId::INPUT);
  }
  EXPECT_TRUE(
      getInferenceId(nm->mkConstInt(Rational(Integer("4294967295"))), id));
}

TEST(IncompleteId, PrintsItsName)
{
  EXPECT_EQ(printed(IncompleteId::NONE), "NONE");
  EXPECT_EQ(printed(static_cast<IncompleteId>(22)),
            "UNPROCESSED_THEORY_CONFLICT");
  EXPECT_EQ(printed(IncompleteId::UNKNOWN), "UNKNOWN");
  EXPECT_EQ(printed(static_cast<IncompleteId>(26)), "?IncompleteId?");
}

TEST(LemmaFlag, TestsOneBitEach)
{
  LemmaFlag p = LemmaFlag::REMOVABLE;
  p |= LemmaFlag::LOCAL;
  EXPECT_EQ(static_cast<uint32_t>(p), 17u);
  EXPECT_TRUE(isLemmaFlagRemovable(p));
  EXPECT_TRUE(isLemmaFlagLocal(p));
  EXPECT_FALSE(isLemmaFlagSendAtoms(p));
  EXPECT_FALSE(isLemmaFlagNeedsJustify(p));
  EXPECT_FALSE(isLemmaFlagInprocess(p));
  for (bool (*test)(LemmaFlag) :
       {isLemmaFlagRemovable, isLemmaFlagSendAtoms, isLemmaFlagNeedsJustify,
        isLemmaFlagInprocess, isLemmaFlagLocal})
  {
    EXPECT_FALSE(test(LemmaFlag::NONE));
  }
  EXPECT_EQ(printed(LemmaFlag::NONE), "NONE");
  EXPECT_EQ(printed(p), "{ REMOVABLE LOCAL }");
}

TEST(TheoryIdSet, PopIndexAndPrint)
{
  TheoryIdSet empty = 0;
  EXPECT_EQ(theorySetPop(empty), THEORY_SAT_SOLVER);
  EXPECT_EQ(empty, 0u);

  TheoryIdSet s = theorySetInsert(THEORY_BV, theorySetInsert(THEORY_ARITH, 0));
  s = theorySetInsert(static_cast<TheoryId>(7), s);
  s = theorySetRemove(THEORY_BV, s);
  EXPECT_EQ(theorySetPop(s), THEORY_ARITH);
  EXPECT_EQ(s, theorySetInsert(static_cast<TheoryId>(7), 0));

  TheoryIdSet members =
      theorySetUnion(theorySetInsert(THEORY_UF, theorySetInsert(THEORY_BV, 0)),
                     theorySetInsert(THEORY_DATATYPES, 0));
  EXPECT_EQ(theorySetIndex(THEORY_DATATYPES, members), 2u);
  EXPECT_EQ(theorySetIndex(THEORY_UF, members), 0u);
  EXPECT_EQ(theorySetIndex(THEORY_SAT_SOLVER, members), 3u);

  EXPECT_EQ(theorySetToString(
                theorySetInsert(THEORY_ARITH, theorySetInsert(THEORY_UF, 0))),
            "[THEORY_UF THEORY_ARITH ]");
  EXPECT_EQ(theorySetToString(0), "[]");
  EXPECT_EQ(theorySetToString(0xffffffffu).size(),
            theorySetToString(kAllTheories).size());
}

TEST(TheoryIdSetDeathTest, IndexOfNonMemberIsFatalNotEndless)
{
  TheoryIdSet s = theorySetInsert(THEORY_UF, 0);
  EXPECT_DEATH(theorySetIndex(THEORY_BV, s), "not a member");
}

}  // namespace
}  // namespace quzo::internal::theory
