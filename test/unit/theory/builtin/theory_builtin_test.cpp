/*
 * The built-in theory: the rewriting of distinct, witness and indexed
 * symbolic applications, the two named rules, the generic operators behind
 * symbolic applications, the type rules of witness and symbolic
 * applications, and what the theory hands out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/dtype.h"
#include "expr/generic_op.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/type_checking_exception.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin.h"
#include "theory/builtin/theory_builtin_type_rules.h"
#include "theory/fake_theory_engine.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/floatingpoint.h"
#include "util/iand.h"
#include "util/rational.h"
#include "util/regexp.h"

namespace quzo::internal::theory::builtin
{
namespace
{

class TheoryBuiltinTest : public ::testing::Test
{
 protected:
  TheoryBuiltinTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_out(d_env.getStatisticsRegistry(), &d_engine, THEORY_BUILTIN),
        d_theory(d_env, d_out, Valuation(&d_engine)),
        d_rew(
            *static_cast<TheoryBuiltinRewriter*>(d_theory.getTheoryRewriter())),
        d_boolRew(d_nm)
  {
    d_env.finishInit(nullptr);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BUILTIN, &d_rew);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BOOL, &d_boolRew);
    d_int = d_nm->integerType();
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_c = d_nm->mkVar("c", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), true);
    d_r = d_nm->mkVar("r", d_nm->booleanType(), true);
  }
  Node num(int64_t i) { return d_nm->mkConstInt(Rational(i)); }
  Node distinct(std::vector<Node> cs)
  {
    return d_nm->mkNode(kind::DISTINCT, cs);
  }
  Node diseq(TNode x, TNode y) { return x.eqNode(y).notNode(); }
  /** (witness ((x T)) body) for the bound variable x. */
  Node witness(TNode x, TNode body)
  {
    return NodeManager::mkNode(
        kind::WITNESS, NodeManager::mkNode(kind::BOUND_VAR_LIST, x), body);
  }
  Node symbolic(Kind k, std::vector<Node> children)
  {
    Node op = d_nm->mkConst(GenericOp(k));
    return d_nm->mkNode(op, children);
  }

  NodeManager* d_nm;
  FakeEngine d_engine;
  Env d_env;
  OutputChannel d_out;
  TheoryBuiltin d_theory;
  TheoryBuiltinRewriter& d_rew;
  booleans::TheoryBoolRewriter d_boolRew;
  TypeNode d_int, d_u;
  Node d_a, d_b, d_c, d_p, d_q, d_r;
};

TEST_F(TheoryBuiltinTest, DistinctExpandsOrMeetsTheCardinality)
{
  TypeNode bv1 = d_nm->mkBitVectorType(1);
  Node u = d_nm->mkVar("u", bv1, true);
  Node v = d_nm->mkVar("v", bv1, true);
  Node w = d_nm->mkVar("w", bv1, true);
  std::vector<Node> ints, modes;
  for (int i = 0; i < 6; ++i)
  {
    ints.push_back(d_nm->mkVar("i" + std::to_string(i), d_int, true));
    modes.push_back(
        d_nm->mkVar("m" + std::to_string(i), d_nm->roundingModeType(), true));
  }
  Node f = d_nm->mkConst(false);
  struct Case
  {
    const char* name;
    Node in;
    Node out;
  };
  std::vector<Case> cases = {
      {"two", distinct({d_a, d_b}), diseq(d_a, d_b)},
      {"three, pairs in order", distinct({d_a, d_b, d_c}),
       d_nm->mkNode(kind::AND,
                    {diseq(d_a, d_b), diseq(d_a, d_c), diseq(d_b, d_c)})},
      {"repeated children are kept", distinct({d_a, d_a, d_b}),
       d_nm->mkNode(kind::AND,
                    {diseq(d_a, d_a), diseq(d_a, d_b), diseq(d_a, d_b)})},
      {"three Booleans", distinct({d_p, d_q, d_r}), f},
      {"two Booleans", distinct({d_p, d_q}), diseq(d_p, d_q)},
      {"three bits", distinct({u, v, w}), f},
      {"two bits", distinct({u, v}), diseq(u, v)},
  };
  for (const Case& c : cases)
  {
    RewriteResponse pre = d_rew.preRewrite(c.in);
    EXPECT_EQ(pre.d_status, RewriteStatus::DONE) << c.name;
    EXPECT_EQ(pre.d_node, c.out) << c.name << ": got " << pre.d_node;
    RewriteResponse post = d_rew.postRewrite(c.in);
    EXPECT_EQ(post.d_node, pre.d_node) << c.name;
  }
  // Six integers or rounding modes never meet a cardinality conflict: only
  // Booleans and bit-vectors are tested.
  for (const auto& cs : {ints, modes})
  {
    Node r = d_rew.preRewrite(distinct(cs)).d_node;
    EXPECT_EQ(r.getKind(), kind::AND);
    EXPECT_EQ(r.getNumChildren(), 15u);
  }
}

TEST_F(TheoryBuiltinTest, NamedRulesApplyOnlyToDistinct)
{
  Node d2 = distinct({d_p, d_q});
  Node d3 = distinct({d_p, d_q, d_r});
  Node notDistinct = d_a.eqNode(d_b);
  EXPECT_EQ(d_rew.rewriteViaRule(ProofRewriteRule::DISTINCT_ELIM, d2),
            diseq(d_p, d_q));
  EXPECT_TRUE(d_rew.rewriteViaRule(ProofRewriteRule::DISTINCT_ELIM, notDistinct)
                  .isNull());
  EXPECT_TRUE(
      d_rew
          .rewriteViaRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT, notDistinct)
          .isNull());
  EXPECT_TRUE(d_rew.rewriteViaRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT, d2)
                  .isNull());
  EXPECT_EQ(d_rew.rewriteViaRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT, d3),
            d_nm->mkConst(false));
  EXPECT_TRUE(
      d_rew.rewriteViaRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM, d2).isNull());
  // The rewriter names the rule that explains its own step.
  EXPECT_EQ(d_rew.findRule(d3, d_nm->mkConst(false), TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::DISTINCT_CARD_CONFLICT);
  EXPECT_EQ(d_rew.findRule(d2, diseq(d_p, d_q), TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::DISTINCT_ELIM);
}

TEST_F(TheoryBuiltinTest, DistinctThroughTheDriver)
{
  Rewriter* rw = d_env.getRewriter();
  EXPECT_EQ(rw->rewrite(distinct({d_p, d_q, d_r})), d_nm->mkConst(false));
  // (distinct q p) over Booleans: the disequality, oriented by the Boolean
  // rewriter.
  Node r = rw->rewrite(distinct({d_q, d_p}));
  EXPECT_EQ(r, d_p.eqNode(d_q).notNode());
}

TEST_F(TheoryBuiltinTest, WitnessIsEliminatedByItsEquation)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = d_nm->mkVar("y", d_int, true);
  Node y1 = d_nm->mkNode(kind::ADD, y, num(1));
  Node x1 = d_nm->mkNode(kind::ADD, x, num(1));
  Node bx = NodeManager::mkBoundVar("bx", d_nm->booleanType());
  struct Case
  {
    const char* name;
    Node in;
    Node out;
  };
  std::vector<Case> cases = {
      {"variable on the left", witness(x, x.eqNode(y1)), y1},
      {"variable on the right", witness(x, y1.eqNode(x)), y1},
      {"x = x stays", witness(x, x.eqNode(x)), witness(x, x.eqNode(x))},
      {"x = x + 1 stays", witness(x, x.eqNode(x1)), witness(x, x.eqNode(x1))},
      {"Boolean variable", witness(bx, bx), d_nm->mkConst(true)},
      {"negated Boolean variable", witness(bx, bx.notNode()),
       d_nm->mkConst(false)},
      {"equation with true", witness(bx, bx.eqNode(d_nm->mkConst(true))),
       d_nm->mkConst(true)},
      {"another body stays", witness(x, d_nm->mkNode(kind::GT, x, y)),
       witness(x, d_nm->mkNode(kind::GT, x, y))},
  };
  for (const Case& c : cases)
  {
    RewriteResponse r = d_rew.postRewrite(c.in);
    EXPECT_EQ(r.d_status, RewriteStatus::DONE) << c.name;
    EXPECT_EQ(r.d_node, c.out) << c.name << ": got " << r.d_node;
  }
  // A witness that binds its variable again below gets a fresh variable
  // there: the result is still a witness of x, and the inner binder no
  // longer binds x.
  Node inner = witness(x, x.eqNode(num(1)));
  Node shadow = witness(x, num(0).eqNode(inner));
  Node renamed = d_rew.postRewrite(shadow).d_node;
  ASSERT_EQ(renamed.getKind(), kind::WITNESS);
  EXPECT_EQ(renamed[0][0], x);
  Node innerRenamed = renamed[1][1];
  ASSERT_EQ(innerRenamed.getKind(), kind::WITNESS);
  EXPECT_NE(innerRenamed[0][0], x);
}

TEST_F(TheoryBuiltinTest, SymbolicApplicationsBecomeConcreteOnConstants)
{
  Node x = d_nm->mkVar("x", d_int, true);
  Node sym = symbolic(kind::DIVISIBLE, {num(3), num(6)});
  RewriteResponse r = d_rew.postRewrite(sym);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  Node concrete = d_nm->mkNode(d_nm->mkConst(Divisible(Integer(3))), {num(6)});
  EXPECT_EQ(r.d_node, concrete);
  EXPECT_EQ(d_rew.preRewrite(sym).d_node, concrete);
  // A non-constant index or argument keeps the term symbolic.
  for (const Node& keep : {symbolic(kind::DIVISIBLE, {num(3), x}),
                           symbolic(kind::DIVISIBLE, {x, num(6)})})
  {
    RewriteResponse k = d_rew.postRewrite(keep);
    EXPECT_EQ(k.d_status, RewriteStatus::DONE);
    EXPECT_EQ(k.d_node, keep);
  }
}

TEST_F(TheoryBuiltinTest, GenericOperatorIndicesRoundTrip)
{
  std::vector<std::pair<Kind, Node>> ops = {
      {kind::INT_TO_BITVECTOR, d_nm->mkConst(IntToBitVector(8))},
      {kind::DIVISIBLE, d_nm->mkConst(Divisible(Integer(12)))},
      {kind::IAND, d_nm->mkConst(IntAnd(5))},
      {kind::BITVECTOR_BIT, d_nm->mkConst(BitVectorBit(3))},
      {kind::BITVECTOR_EXTRACT, d_nm->mkConst(BitVectorExtract(7, 4))},
      {kind::BITVECTOR_REPEAT, d_nm->mkConst(BitVectorRepeat(2))},
      {kind::BITVECTOR_ROTATE_LEFT, d_nm->mkConst(BitVectorRotateLeft(1))},
      {kind::BITVECTOR_ROTATE_RIGHT, d_nm->mkConst(BitVectorRotateRight(9))},
      {kind::BITVECTOR_SIGN_EXTEND, d_nm->mkConst(BitVectorSignExtend(4))},
      {kind::BITVECTOR_ZERO_EXTEND, d_nm->mkConst(BitVectorZeroExtend(6))},
      {kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV,
       d_nm->mkConst(FloatingPointToFPIEEEBitVector(5, 11))},
      {kind::FLOATINGPOINT_TO_FP_FROM_FP,
       d_nm->mkConst(FloatingPointToFPFloatingPoint(8, 24))},
      {kind::FLOATINGPOINT_TO_FP_FROM_REAL,
       d_nm->mkConst(FloatingPointToFPReal(3, 5))},
      {kind::FLOATINGPOINT_TO_FP_FROM_SBV,
       d_nm->mkConst(FloatingPointToFPSignedBitVector(4, 4))},
      {kind::FLOATINGPOINT_TO_FP_FROM_UBV,
       d_nm->mkConst(FloatingPointToFPUnsignedBitVector(11, 53))},
      {kind::FLOATINGPOINT_TO_UBV, d_nm->mkConst(FloatingPointToUBV(16))},
      {kind::FLOATINGPOINT_TO_UBV_TOTAL,
       d_nm->mkConst(FloatingPointToUBVTotal(17))},
      {kind::FLOATINGPOINT_TO_SBV, d_nm->mkConst(FloatingPointToSBV(18))},
      {kind::FLOATINGPOINT_TO_SBV_TOTAL,
       d_nm->mkConst(FloatingPointToSBVTotal(19))},
      {kind::RELATION_GROUP,
       d_nm->mkConst(kind::RELATION_GROUP_OP, ProjectOp({0, 2}))},
      {kind::RELATION_AGGREGATE,
       d_nm->mkConst(kind::RELATION_AGGREGATE_OP, ProjectOp({1}))},
      {kind::RELATION_PROJECT,
       d_nm->mkConst(kind::RELATION_PROJECT_OP, ProjectOp({}))},
      {kind::RELATION_TABLE_JOIN,
       d_nm->mkConst(kind::RELATION_TABLE_JOIN_OP, ProjectOp({0, 1, 1, 0}))},
      {kind::TABLE_PROJECT,
       d_nm->mkConst(kind::TABLE_PROJECT_OP, ProjectOp({3}))},
      {kind::TABLE_AGGREGATE,
       d_nm->mkConst(kind::TABLE_AGGREGATE_OP, ProjectOp({}))},
      {kind::TABLE_JOIN, d_nm->mkConst(kind::TABLE_JOIN_OP, ProjectOp({2, 0}))},
      {kind::TABLE_GROUP, d_nm->mkConst(kind::TABLE_GROUP_OP, ProjectOp({5}))},
      {kind::REGEXP_LOOP, d_nm->mkConst(RegExpLoop(2, 4))},
  };
  for (const auto& [k, op] : ops)
  {
    EXPECT_TRUE(GenericOp::takesIndices(k)) << k;
    EXPECT_TRUE(GenericOp::takesNumeralIndices(k)) << k;
    std::vector<Node> idx = GenericOp::getIndicesForOperator(k, op);
    for (const Node& i : idx) EXPECT_EQ(i.getKind(), kind::CONST_INTEGER) << k;
    EXPECT_EQ(GenericOp::getOperatorForIndices(d_nm, k, idx), op) << k;
  }
  // The extract's indices are high then low.
  std::vector<Node> ext = GenericOp::getIndicesForOperator(
      kind::BITVECTOR_EXTRACT, d_nm->mkConst(BitVectorExtract(7, 4)));
  EXPECT_EQ(ext, (std::vector<Node>{num(7), num(4)}));
  // A divisor keeps its full size.
  Integer big = Integer(2).pow(70);
  EXPECT_EQ(GenericOp::getIndicesForOperator(kind::DIVISIBLE,
                                             d_nm->mkConst(Divisible(big))),
            std::vector<Node>{d_nm->mkConstInt(Rational(big))});
  // Testers are indexed by their constructor, updaters by their selector.
  DType dt("pair");
  auto mkPair = std::make_shared<DTypeConstructor>("mkpair");
  mkPair->addSelector("fst", d_int);
  mkPair->addSelector("snd", d_int);
  auto none = std::make_shared<DTypeConstructor>("none");
  dt.addConstructor(none);
  dt.addConstructor(mkPair);
  TypeNode pair = d_nm->mkDatatypeType(dt);
  const DType& d = pair.getDType();
  Node tester = d[1].getTester();
  Node updater = d[1][1].getUpdater();
  EXPECT_EQ(GenericOp::getIndicesForOperator(kind::APPLY_TESTER, tester),
            std::vector<Node>{d[1].getConstructor()});
  EXPECT_EQ(GenericOp::getOperatorForIndices(d_nm, kind::APPLY_TESTER,
                                             {d[1].getConstructor()}),
            tester);
  EXPECT_EQ(GenericOp::getIndicesForOperator(kind::APPLY_UPDATER, updater),
            std::vector<Node>{d[1][1].getSelector()});
  EXPECT_EQ(GenericOp::getOperatorForIndices(d_nm, kind::APPLY_UPDATER,
                                             {d[1][1].getSelector()}),
            updater);
  // An index that is no constructor (or no selector) gives no operator.
  EXPECT_TRUE(GenericOp::getOperatorForIndices(d_nm, kind::APPLY_TESTER,
                                               {d[1][1].getSelector()})
                  .isNull());
  EXPECT_TRUE(
      GenericOp::getOperatorForIndices(d_nm, kind::APPLY_UPDATER, {num(1)})
          .isNull());
  EXPECT_TRUE(
      GenericOp::getOperatorForIndices(d_nm, kind::APPLY_TESTER, {}).isNull());
  EXPECT_TRUE(GenericOp::takesIndices(kind::APPLY_TESTER));
  EXPECT_FALSE(GenericOp::takesNumeralIndices(kind::APPLY_TESTER));
  EXPECT_FALSE(GenericOp::takesIndices(kind::REGEXP_REPEAT));
  EXPECT_FALSE(GenericOp::takesIndices(kind::TUPLE_PROJECT));
  EXPECT_FALSE(GenericOp::takesIndices(kind::ADD));
}

TEST_F(TheoryBuiltinTest, IndexTermsAreEvaluatedOrRefused)
{
  Node x = d_nm->mkVar("x", d_int, true);
  Kind ext = kind::BITVECTOR_EXTRACT;
  Node sum = d_nm->mkNode(kind::ADD, num(3), num(4));
  EXPECT_EQ(GenericOp::getOperatorForIndices(d_nm, ext, {sum, num(4)}),
            d_nm->mkConst(BitVectorExtract(7, 4)));
  Node tooBig = d_nm->mkConstInt(Rational(Integer(2).pow(32)));
  Node half = d_nm->mkConstReal(Rational(1, 2));
  for (const Node& bad : {num(-1), tooBig, half, x})
  {
    EXPECT_TRUE(
        GenericOp::getOperatorForIndices(d_nm, ext, {bad, num(0)}).isNull())
        << bad;
  }
  // Too few indices give no operator; extra ones are ignored.
  EXPECT_TRUE(GenericOp::getOperatorForIndices(d_nm, ext, {num(3)}).isNull());
  EXPECT_EQ(
      GenericOp::getOperatorForIndices(d_nm, ext, {num(3), num(1), num(0)}),
      d_nm->mkConst(BitVectorExtract(3, 1)));
  Node proj = GenericOp::getOperatorForIndices(d_nm, kind::TABLE_PROJECT, {});
  EXPECT_TRUE(proj.getConst<ProjectOp>().getIndices().empty());
}

TEST_F(TheoryBuiltinTest, SymbolicApplicationTypes)
{
  Node x = d_nm->mkVar("x", d_int, true);
  Node p = d_p;
  TypeNode abstract = d_nm->mkAbstractType(kind::ABSTRACT_TYPE);
  // Concrete and well typed: the type of the concrete application.
  EXPECT_EQ(symbolic(kind::DIVISIBLE, {num(3), x}).getType(true),
            d_nm->booleanType());
  // Indices that do not read, an ill-typed concrete application, or a kind
  // that takes no indices: the fully abstract type.
  EXPECT_EQ(symbolic(kind::DIVISIBLE, {x, x}).getType(true), abstract);
  EXPECT_EQ(symbolic(kind::DIVISIBLE, {num(3), p}).getType(true), abstract);
  EXPECT_EQ(symbolic(kind::ADD, {num(3), x}).getType(true), abstract);
  Node sym = symbolic(kind::DIVISIBLE, {num(3), p});
  EXPECT_EQ(GenericOp::toConcreteApplication(sym), sym);
  std::stringstream ss;
  ss << GenericOp(kind::BITVECTOR_EXTRACT);
  // The kind is printed by the stream's printer (SMT-LIB by default).
  EXPECT_EQ(ss.str(), "(GenericOp extract)");
  EXPECT_EQ(GenericOp(kind::IAND), GenericOp(kind::IAND));
  EXPECT_EQ(GenericOpHashFunction()(GenericOp(kind::IAND)),
            GenericOpHashFunction()(GenericOp(kind::IAND)));
}

TEST_F(TheoryBuiltinTest, WitnessTypeRuleMessages)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = NodeManager::mkBoundVar("y", d_int);
  auto message = [](TNode n, bool check)
  {
    std::stringstream ss;
    EXPECT_TRUE(NodeManager::getType(n, check, &ss).isNull()) << n;
    return ss.str();
  };
  Node two = NodeManager::mkNode(
      kind::WITNESS, d_nm->mkNode(kind::BOUND_VAR_LIST, x, y), x.eqNode(y));
  EXPECT_EQ(message(two, false),
            "expected a bound var list with one argument for WITNESS "
            "expression");
  Node intBody = witness(x, x);
  EXPECT_EQ(intBody.getType(false), d_int);
  EXPECT_EQ(message(intBody, true),
            "expected a body of a WITNESS expression to have Boolean type");
  Node noList = NodeManager::mkNode(kind::WITNESS, x, x.eqNode(y));
  EXPECT_EQ(message(noList, false),
            "expected a bound var list for WITNESS expression, got `Int'");
  EXPECT_EQ(witness(x, x.eqNode(y)).getType(true), d_int);
  // The ground term of a sort is one skolem per sort.
  EXPECT_EQ(mkSortGroundTerm(d_u), mkSortGroundTerm(d_u));
  EXPECT_NE(mkSortGroundTerm(d_u), mkSortGroundTerm(d_nm->mkSort("V")));
}

TEST_F(TheoryBuiltinTest, HandsOutItsRewriterAndChecker)
{
  EXPECT_EQ(d_theory.identify(), "TheoryBuiltin");
  EXPECT_EQ(d_theory.getId(), THEORY_BUILTIN);
  EXPECT_EQ(d_theory.getTheoryRewriter(), d_theory.getTheoryRewriter());
  EXPECT_NE(d_theory.getProofChecker(), nullptr);
  EXPECT_EQ(d_theory.getProofChecker(), d_theory.getProofChecker());
  EXPECT_TRUE(d_theory.ppStaticRewrite(distinct({d_a, d_b})).isNull());
  EqEngineSetup setup;
  EXPECT_FALSE(d_theory.needsEqualityEngine(setup));
}

}  // namespace
}  // namespace quzo::internal::theory::builtin
