/* The kind, metakind and theory tables, and the payload texts. */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "options/io_utils.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/iand.h"
#include "util/indexed_root_predicate.h"
#include "util/regexp.h"

namespace quzo::internal
{
namespace
{

namespace mk = kind::metakind;

struct KindCase
{
  Kind d_kind;
  const char* d_name;
  mk::MetaKind d_meta;
  uint32_t d_min;
  uint32_t d_max;
};

TEST(KindTable, NamesMetakindsAndArities)
{
  const uint32_t N = mk::MAX_CHILDREN;
  const KindCase cases[] = {
      {kind::UNDEFINED_KIND, "UNDEFINED_KIND", mk::INVALID, 0, 0},
      {kind::NULL_KIND, "NULL", mk::INVALID, 0, 0},
      {kind::LAST_KIND, "LAST_KIND", mk::INVALID, 0, 0},
      {kind::SORT_TYPE, "SORT_TYPE", mk::VARIABLE, 0, 0},
      {kind::EQUAL, "EQUAL", mk::OPERATOR, 2, 2},
      {kind::AND, "AND", mk::OPERATOR, 2, N},
      {kind::SEXPR, "SEXPR", mk::OPERATOR, 0, N},
      {kind::APPLY_UF, "APPLY_UF", mk::PARAMETERIZED, 1, N},
      {kind::WITNESS, "WITNESS", mk::OPERATOR, 2, 3},
      {kind::FORALL, "FORALL", mk::OPERATOR, 2, 3},
      {kind::REGEXP_NONE, "REGEXP_NONE", mk::OPERATOR, 0, 0},
      {kind::PI, "PI", mk::NULLARY_OPERATOR, 0, 0},
      {kind::CONST_RATIONAL, "CONST_RATIONAL", mk::CONSTANT, 0, 0},
      {kind::BITVECTOR_EXTRACT, "BITVECTOR_EXTRACT", mk::PARAMETERIZED, 1, 1},
      {kind::CARDINALITY_CONSTRAINT, "CARDINALITY_CONSTRAINT",
       mk::PARAMETERIZED, 0, 0},
      {kind::FLOATINGPOINT_FMA, "FLOATINGPOINT_FMA", mk::OPERATOR, 4, 4},
      {kind::STRING_SUBSTR, "STRING_SUBSTR", mk::OPERATOR, 3, 3},
      {kind::INST_PATTERN_LIST, "INST_PATTERN_LIST", mk::OPERATOR, 1, N},
  };
  for (const KindCase& c : cases)
  {
    SCOPED_TRACE(c.d_name);
    EXPECT_STREQ(kind::toString(c.d_kind), c.d_name);
    EXPECT_EQ(mk::getMetaKind(c.d_kind), c.d_meta);
    if (c.d_kind >= 0)
    {
      EXPECT_EQ(mk::getMinArity(c.d_kind), c.d_min);
      EXPECT_EQ(mk::getMaxArity(c.d_kind), c.d_max);
    }
  }
  EXPECT_STREQ(kind::toString(static_cast<Kind>(379)), "?");
  EXPECT_STREQ(kind::toString(static_cast<Kind>(-2)), "?");
  EXPECT_EQ(kind::kindToString(kind::APPLY_UF), "APPLY_UF");
  EXPECT_TRUE(mk::isNAryKind(kind::OR));
  EXPECT_FALSE(mk::isNAryKind(kind::ITE));
}

TEST(KindTable, TheoriesAndTheirRefusals)
{
  EXPECT_EQ(theory::kindToTheoryId(kind::SORT_TYPE), theory::THEORY_BUILTIN);
  EXPECT_EQ(theory::kindToTheoryId(kind::BITVECTOR_TO_NAT), theory::THEORY_UF);
  EXPECT_EQ(theory::kindToTheoryId(kind::IAND), theory::THEORY_ARITH);
  EXPECT_EQ(theory::kindToTheoryId(kind::INST_PATTERN_LIST),
            theory::THEORY_QUANTIFIERS);
  for (Kind k : {kind::NULL_KIND, kind::LAST_KIND, kind::UNDEFINED_KIND})
  {
    try
    {
      theory::kindToTheoryId(k);
      FAIL() << "no exception";
    }
    catch (const IllegalArgumentException& e)
    {
      EXPECT_EQ(std::string(e.what()),
                "Illegal argument detected\n"
                "quzo::internal::theory::TheoryId "
                "quzo::internal::theory::kindToTheoryId(quzo::internal::Kind)"
                "\n\n  `k' is a bad argument\nbad kind");
    }
  }
  EXPECT_EQ(theory::typeConstantToTheoryId(ROUNDINGMODE_TYPE),
            theory::THEORY_FP);
  try
  {
    theory::typeConstantToTheoryId(static_cast<TypeConstant>(11));
    FAIL() << "no exception";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_NE(std::string(e.what()).find("bad type constant"),
              std::string::npos);
  }
  EXPECT_STREQ(theory::toString(static_cast<theory::TheoryId>(15)),
               "UNKNOWN_THEORY");
  EXPECT_EQ(theory::getStatsPrefix(theory::THEORY_SAT_SOLVER), "unknown::");
}

TEST(KindTable, TypeConstantsAndClassifications)
{
  std::stringstream ss;
  ss << static_cast<TypeConstant>(11) << "|" << BOOLEAN_TYPE;
  EXPECT_EQ(ss.str(), "UNKNOWN_TYPE_CONSTANT|Boolean type");
  for (Kind k : {kind::AND, kind::OR, kind::ADD, kind::MULT})
  {
    EXPECT_TRUE(kind::isAssociative(k));
  }
  for (Kind k : {kind::NONLINEAR_MULT, kind::BITVECTOR_AND, kind::STRING_CONCAT,
                 kind::UNDEFINED_KIND, kind::XOR})
  {
    EXPECT_FALSE(kind::isAssociative(k)) << k;
  }
  int closures = 0;
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    closures += kind::isClosure(static_cast<Kind>(k)) ? 1 : 0;
  }
  EXPECT_EQ(closures, 6);
  EXPECT_TRUE(kind::isClosure(kind::MATCH_BIND_CASE));
}

TEST(KindTable, OperatorsMapToTheirApplications)
{
  int ops = 0;
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    std::string name = kind::toString(static_cast<Kind>(k));
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_OP") == 0)
    {
      ++ops;
      EXPECT_EQ(kind::toString(mk::operatorKindOf(static_cast<Kind>(k))),
                name.substr(0, name.size() - 3));
    }
  }
  EXPECT_EQ(ops, 35);
  EXPECT_EQ(mk::operatorKindOf(kind::VARIABLE), kind::APPLY_UF);
  EXPECT_EQ(mk::operatorKindOf(kind::LAMBDA), kind::APPLY_UF);
  EXPECT_EQ(mk::operatorKindOf(kind::SKOLEM), kind::UNDEFINED_KIND);
  EXPECT_EQ(mk::operatorKindOf(kind::ASCRIPTION_TYPE),
            kind::APPLY_TYPE_ASCRIPTION);
  EXPECT_EQ(mk::operatorKindOf(kind::APPLY_TYPE_ASCRIPTION),
            kind::APPLY_CONSTRUCTOR);
}

TEST(KindTable, KindsPrintInTheStreamsLanguage)
{
  std::stringstream smt, ast;
  options::ioutils::applyOutputLanguage(smt, Language::LANG_SMTLIB_V2_6);
  options::ioutils::applyOutputLanguage(ast, Language::LANG_AST);
  smt << kind::EQUAL << " " << kind::APPLY_UF;
  ast << kind::EQUAL;
  EXPECT_EQ(smt.str(), "= APPLY_UF");
  EXPECT_EQ(ast.str(), "EQUAL");
}

/** The text of a constant's payload, as node printing writes it. */
template <class T>
std::string payloadText(Kind k, const T& p)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node n = nm->mkConst(k, p);
  std::stringstream ss;
  mk::nodeValueConstantToStream(ss, n.getNodeValue());
  return ss.str();
}

TEST(KindTable, PayloadTexts)
{
  EXPECT_EQ(payloadText(kind::BITVECTOR_EXTRACT_OP, BitVectorExtract(7, 0)),
            "[7:0]");
  EXPECT_EQ(payloadText(kind::REGEXP_LOOP_OP, RegExpLoop(1, 3)), "[1..3]");
  EXPECT_EQ(payloadText(kind::IAND_OP, IntAnd(8)), "(_ iand 8)");
  EXPECT_EQ(payloadText(kind::DIVISIBLE_OP, Divisible(Integer(3))),
            "divisible-by-3");
  EXPECT_EQ(
      payloadText(kind::INDEXED_ROOT_PREDICATE_OP, IndexedRootPredicate(2)),
      "k=2");
  EXPECT_EQ(payloadText(kind::CONST_BITVECTOR, BitVector(4, Integer(5))),
            "0101");
  EXPECT_EQ(payloadText(kind::TUPLE_PROJECT_OP, ProjectOp({})), "ProjectOp");
  EXPECT_EQ(payloadText(kind::TUPLE_PROJECT_OP, ProjectOp({0, 2})),
            "(ProjectOp  0 2)");
  EXPECT_EQ(payloadText(kind::CONST_BOOLEAN, true), "1");
  EXPECT_EQ(payloadText(kind::TYPE_CONSTANT, REAL_TYPE), "real type");
}

TEST(KindTableDeathTest, PayloadOperationsOfAnOperatorKindAreFatal)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("p", nm->booleanType(), false);
  Node a = nm->mkNode(kind::AND, x, x);
  EXPECT_DEATH(mk::NodeValueCompare::constHash(a.getNodeValue()),
               "Unhandled case encountered ");
}

}  // namespace
}  // namespace quzo::internal
