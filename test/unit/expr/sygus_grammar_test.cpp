/*
 * Sygus datatypes and grammars: the sygus settings of a datatype and its
 * constructor names and weights, the builder, the rule lists of a grammar,
 * resolution (checked against a brute-force expansion of the rules to
 * depth 2), rebuilding from datatypes, and the printed text.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sygus_datatype.h"
#include "expr/sygus_grammar.h"
#include "expr/sygus_operator.h"
#include "support/exception.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

class SygusTest : public ::testing::Test
{
 protected:
  SygusTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_int(d_nm->integerType()),
        d_bool(d_nm->booleanType()),
        d_x(NodeManager::mkBoundVar("x", d_int)),
        d_y(NodeManager::mkBoundVar("y", d_int)),
        d_p(NodeManager::mkBoundVar("p", d_bool)),
        d_zero(d_nm->mkConstInt(Rational(0))),
        d_one(d_nm->mkConstInt(Rational(1)))
  {
  }
  Node anyConst(const TypeNode& t)
  {
    return d_nm->getSkolemManager()->mkInternalSkolem(
        InternalSkolemId::SYGUS_ANY_CONSTANT, t);
  }
  std::vector<std::string> names(const DType& dt)
  {
    std::vector<std::string> out;
    for (size_t i = 0; i < dt.getNumConstructors(); ++i)
    {
      out.push_back(dt[i].getName());
    }
    return out;
  }

  NodeManager* d_nm;
  TypeNode d_int, d_bool;
  Node d_x, d_y, d_p, d_zero, d_one;
};

/* ---- Sygus settings of a datatype ---- */

TEST_F(SygusTest, SygusSettingsAndConstructors)
{
  TypeNode self = d_nm->mkUnresolvedDatatypeSort("G", 0);
  struct Case
  {
    const char* name;
    bool nullaryFirst;
    bool allowConst;
    bool allowAll;
    /** Whether setSygus appends the ground-term constructor. */
    bool appends;
  };
  const Case cases[] = {
      {"constants, no constructor yet", false, true, false, true},
      {"constants with a nullary constructor", true, true, false, false},
      {"all terms", false, false, true, false},
      {"all terms and constants", false, true, true, false},
      {"neither", false, false, false, false},
  };
  for (const Case& c : cases)
  {
    DType dt("G");
    if (c.nullaryFirst) dt.addSygusConstructor(d_x, "x", {});
    dt.setSygus(d_int, Node(), c.allowConst, c.allowAll);
    size_t expected = (c.nullaryFirst ? 1 : 0) + (c.appends ? 1 : 0);
    ASSERT_EQ(dt.getNumConstructors(), expected) << c.name;
    if (c.appends)
    {
      const DTypeConstructor& g = dt[expected - 1];
      EXPECT_EQ(g.getName(), "G_0_0") << c.name;
      EXPECT_EQ(g.getWeight(), 0u);
      EXPECT_EQ(g.getSygusOp(), d_nm->mkGroundTerm(d_int));
    }
    EXPECT_EQ(dt.allowsAnyConstant(), c.allowConst || c.allowAll) << c.name;
    EXPECT_EQ(dt.allowsAllTerms(), c.allowAll) << c.name;
    EXPECT_TRUE(dt.isSygus());
  }
  DType dt("G");
  dt.setSygus(d_int, Node(), true, false);
  Node plus = d_nm->operatorOf(kind::ADD);
  dt.addSygusConstructor(plus, "plus", {self, self});
  dt.addSygusConstructor(d_x, "x", {});
  dt.addSygusConstructor(d_one, "one", {}, 5);
  // Numbering counts the appended constructor; selectors are numbered.
  EXPECT_EQ(names(dt), (std::vector<std::string>{"G_0_0", "G_1_plus", "G_2_x",
                                                 "G_3_one"}));
  EXPECT_EQ(dt[1].getWeight(), 1u);
  EXPECT_EQ(dt[2].getWeight(), 0u);
  EXPECT_EQ(dt[3].getWeight(), 5u);
  EXPECT_EQ(dt[1].getNumSelectors(), 2u);
  EXPECT_EQ(dt[1][1].getName(), "G_1_plus_1");
  DType plain("H");
  plain.setSygus(TypeNode(), Node(), false, false);
  EXPECT_FALSE(plain.isSygus());
}

TEST_F(SygusTest, BuilderWritesSettingsFirst)
{
  SygusDatatype sd("T");
  sd.addConstructor(kind::ADD, {d_int, d_int});
  sd.addConstructor(d_x, "x", {}, -1);
  sd.addAnyConstantConstructor(d_int);
  sd.addAnyConstantConstructor(d_int);
  EXPECT_EQ(sd.getNumConstructors(), 4u);
  EXPECT_EQ(sd.getConstructor(0).d_name, "ADD");
  EXPECT_EQ(sd.getConstructor(2).d_op, sd.getConstructor(3).d_op);
  EXPECT_EQ(sd.getConstructor(2).d_name, "T_any_constant");
  EXPECT_FALSE(sd.isInitialized());
  sd.finalize(d_int, Node(), true, false);
  EXPECT_TRUE(sd.isInitialized());
  // The ground-term constructor of the setting comes first.
  EXPECT_EQ(
      names(sd.getDatatype()),
      (std::vector<std::string>{"T_0_0", "T_1_ADD", "T_2_x",
                                "T_3_T_any_constant", "T_4_T_any_constant"}));
  EXPECT_TRUE(sd.getDatatype()[3].testSygusOpAttribute());
  SygusDatatype empty("E");
  empty.finalize(d_int, Node(), false, false);
  EXPECT_EQ(empty.getDatatype().getNumConstructors(), 0u);
}

/* ---- Grammars ---- */

TEST_F(SygusTest, RuleLists)
{
  Node s = NodeManager::mkBoundVar("S", d_int);
  Node b = NodeManager::mkBoundVar("B", d_bool);
  // A symbol listed twice has one rule list.
  SygusGrammar twice({}, {s, s});
  twice.addRule(s, d_one);
  EXPECT_EQ(twice.getRules(s), std::vector<Node>{d_one});
  SygusGrammar g({d_x, d_p, d_y}, {s, b});
  EXPECT_FALSE(g.hasRules());
  g.addRule(s, d_zero);
  g.addRule(s, d_zero);
  g.addRule(b, d_zero);
  g.addAnyConstant(s, d_int);
  g.addAnyConstant(s, d_int);
  g.addAnyVariable(s);
  g.addAnyVariable(s);
  EXPECT_EQ(g.getRules(s),
            (std::vector<Node>{d_zero, anyConst(d_int), d_x, d_y}));
  g.removeRule(s, anyConst(d_int));
  EXPECT_EQ(g.getRules(s), (std::vector<Node>{d_zero, d_x, d_y}));
  EXPECT_EQ(g.getRules(b), std::vector<Node>{d_zero});
  EXPECT_TRUE(g.hasRules());
  SygusGrammar copy(g);
  EXPECT_EQ(std::hash<SygusGrammar>()(copy), std::hash<SygusGrammar>()(g));
  g.removeRule(b, d_zero);
  copy.removeRule(b, d_zero);
  copy.addRule(b, d_p);
  g.addRule(b, d_p);
  EXPECT_EQ(std::hash<SygusGrammar>()(copy), std::hash<SygusGrammar>()(g));
  copy.resolve();
  EXPECT_NE(std::hash<SygusGrammar>()(copy), std::hash<SygusGrammar>()(g));
}

TEST_F(SygusTest, ResolutionMakesOneConstructorPerRule)
{
  Node s = NodeManager::mkBoundVar("S", d_int);
  Node t = NodeManager::mkBoundVar("T2", d_int);
  SygusGrammar g({d_x}, {s, t});
  Node sum = d_nm->mkNode(kind::ADD, s, s);
  g.addRules(s, {d_x, d_zero, sum, t});
  g.addAnyConstant(t, d_int);
  g.addRule(t, d_nm->mkNode(kind::MULT, s, t));
  TypeNode tn = g.resolve();
  ASSERT_TRUE(tn.isSygusDatatype());
  EXPECT_TRUE(g.isResolved());
  const DType& dt = tn.getDType();
  EXPECT_EQ(dt.getName(), "S");
  EXPECT_EQ(dt.getSygusType(), d_int);
  ASSERT_EQ(dt.getNumConstructors(), 4u);
  EXPECT_EQ(dt[0].getSygusOp(), d_x);
  EXPECT_EQ(dt[1].getSygusOp(), d_zero);
  EXPECT_EQ(dt[2].getName(), "S_2_+");
  EXPECT_EQ(dt[2].getNumSelectors(), 2u);
  EXPECT_EQ(dt[2].getFieldType(0), tn);
  EXPECT_EQ(dt[2].getSygusOp().getKind(), kind::LAMBDA);
  EXPECT_EQ(dt[2].getSygusOp()[0].getNumChildren(), 2u);
  // A rule that is a non-terminal alone: the identity, of weight 0.
  EXPECT_TRUE(dt[3].isSygusIdentity());
  EXPECT_EQ(dt[3].getWeight(), 0u);
  const DType& dt2 = dt[3].getFieldType(0).getDType();
  EXPECT_TRUE(dt2.allowsAnyConstant());
  EXPECT_FALSE(dt2.allowsAllTerms());
  EXPECT_EQ(dt2[0].getName(), "T2_0_T2_any_constant");
  EXPECT_EQ(dt2[0].getFieldType(0), d_int);
  // With a rule with arguments only, the setting adds a ground term last.
  ASSERT_EQ(dt2.getNumConstructors(), 3u);
  EXPECT_EQ(dt2[2].getSygusOp(), d_nm->mkGroundTerm(d_int));
  // Resolved once: later calls change nothing.
  g.addRule(s, d_one);
  EXPECT_EQ(g.resolve(true), tn);
  EXPECT_EQ(tn.getDType().getNumConstructors(), 4u);
}

TEST_F(SygusTest, AllowAnyAndVariableLists)
{
  Node s = NodeManager::mkBoundVar("S", d_int);
  SygusGrammar g({}, {s});
  g.addRule(s, d_nm->mkNode(kind::ADD, s, s));
  TypeNode tn = g.resolve(true);
  EXPECT_TRUE(tn.getDType().allowsAllTerms());
  EXPECT_TRUE(tn.getDType().allowsAnyConstant());
  EXPECT_TRUE(tn.getDType().getSygusVariables().isNull());
  // Non-terminals in an operator position are not purified.
  Node f = NodeManager::mkBoundVar("F", d_nm->mkFunctionType(d_int, d_int));
  SygusGrammar h({}, {f, s});
  std::map<Node, Node> vars;
  Node app = d_nm->mkNode(kind::APPLY_UF, f, s);
  Node pur = h.purifySygusGTerm(app, vars);
  ASSERT_EQ(pur.getKind(), kind::LAMBDA);
  EXPECT_EQ(pur[1].getOperator(), f);
  EXPECT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars.begin()->second, s);
  EXPECT_EQ(h.purifySygusGTerm(d_one, vars), d_one);
  // Two non-terminals of one name cannot be resolved together.
  Node s2 = NodeManager::mkBoundVar("S", d_int);
  SygusGrammar clash({}, {s, s2});
  clash.addRule(s, d_one);
  clash.addRule(s2, d_one);
  EXPECT_THROW(clash.resolve(), Exception);
  EXPECT_FALSE(clash.isResolved());
}

/** The terms that rules of nt produce in depth steps, with non-terminals
 * left at the leaves; every occurrence is expanded on its own. */
std::set<Node> expandRules(const SygusGrammar& g, const Node& nt, int depth)
{
  if (depth == 0) return {nt};
  std::set<Node> out;
  const std::vector<Node>& nts = g.getNonTerminals();
  for (const Node& rule : g.getRules(nt))
  {
    // Each term of a subterm's expansions, per subterm, as a tree.
    std::function<std::set<Node>(const Node&)> expand =
        [&](const Node& t) -> std::set<Node>
    {
      if (std::find(nts.begin(), nts.end(), t) != nts.end())
      {
        return expandRules(g, t, depth - 1);
      }
      if (t.getNumChildren() == 0) return {t};
      std::vector<std::vector<Node>> partial{{}};
      for (const Node& c : t)
      {
        std::vector<std::vector<Node>> next;
        for (const Node& e : expand(c))
        {
          for (std::vector<Node> p : partial)
          {
            p.push_back(e);
            next.push_back(p);
          }
        }
        partial = next;
      }
      std::set<Node> res;
      NodeManager* nm = NodeManager::currentNodeManager();
      for (std::vector<Node>& p : partial)
      {
        if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          p.insert(p.begin(), t.getOperator());
        }
        res.insert(nm->mkNode(t.getKind(), p));
      }
      return res;
    };
    std::set<Node> terms = expand(rule);
    out.insert(terms.begin(), terms.end());
  }
  return out;
}

/** The same from the resolved datatypes, non-terminals named by datatype. */
std::set<Node> expandDatatype(const TypeNode& tn, int depth,
                              const std::map<std::string, Node>& ntByName)
{
  const DType& dt = tn.getDType();
  if (depth == 0) return {ntByName.at(dt.getName())};
  std::set<Node> out;
  for (size_t i = 0; i < dt.getNumConstructors(); ++i)
  {
    const DTypeConstructor& c = dt[i];
    if (c.testSygusOpAttribute())
    {
      out.insert(c.getSygusOp());
      continue;
    }
    std::vector<std::vector<Node>> partial{{}};
    for (size_t j = 0; j < c.getNumSelectors(); ++j)
    {
      std::vector<std::vector<Node>> next;
      for (const Node& e :
           expandDatatype(c.getFieldType(j), depth - 1, ntByName))
      {
        for (std::vector<Node> p : partial)
        {
          p.push_back(e);
          next.push_back(p);
        }
      }
      partial = next;
    }
    for (const std::vector<Node>& args : partial)
    {
      out.insert(expr::applySygusOperator(c.getSygusOp(), args, true));
    }
  }
  return out;
}

TEST_F(SygusTest, ResolvedGrammarExpandsLikeItsRules)
{
  Node s = NodeManager::mkBoundVar("Start", d_int);
  Node b = NodeManager::mkBoundVar("B", d_bool);
  Node c = NodeManager::mkBoundVar("C", d_int);
  SygusGrammar g({d_x, d_y, d_p}, {s, b, c});
  g.addRules(s, {d_x, d_nm->mkNode(kind::ADD, s, c),
                 d_nm->mkNode(kind::ITE, b, s, d_zero)});
  g.addRules(b, {d_p, d_nm->mkNode(kind::LEQ, s, s), b.notNode()});
  g.addAnyConstant(c, d_int);
  g.addRules(c, {d_y, s});
  std::map<std::string, Node> ntByName{{"Start", s}, {"B", b}, {"C", c}};
  TypeNode tn = g.resolve();
  for (int depth = 1; depth <= 2; ++depth)
  {
    EXPECT_EQ(expandDatatype(tn, depth, ntByName), expandRules(g, s, depth))
        << "depth " << depth;
  }
  // Rebuilt from its datatypes, the grammar has the same rules up to the
  // names of its non-terminals.
  SygusGrammar rebuilt({d_x, d_y, d_p}, tn);
  EXPECT_FALSE(rebuilt.isResolved());
  ASSERT_EQ(rebuilt.getNonTerminals().size(), 3u);
  std::vector<Node> from = rebuilt.getNonTerminals();
  std::vector<Node> to;
  for (const Node& n : from) to.push_back(ntByName.at(n.getName()));
  for (size_t i = 0; i < from.size(); ++i)
  {
    EXPECT_EQ(from[i].getType(), to[i].getType());
    std::vector<Node> renamed;
    for (const Node& r : rebuilt.getRules(from[i]))
    {
      renamed.push_back(r.substitute(from.begin(), from.end(), to.begin()));
    }
    EXPECT_EQ(renamed, g.getRules(to[i])) << from[i];
  }
}

TEST_F(SygusTest, PrintedGrammarText)
{
  Node s = NodeManager::mkBoundVar("Start", d_int);
  Node b = NodeManager::mkBoundVar("StartBool", d_bool);
  SygusGrammar g({d_x, d_y}, {s, b});
  g.addRules(s, {d_x, d_y, d_zero, d_one, d_nm->mkNode(kind::ADD, s, s),
                 d_nm->mkNode(kind::ITE, b, s, s)});
  g.addAnyConstant(s, d_int);
  g.addRules(b, {d_nm->mkNode(kind::AND, b, b), b.notNode(),
                 d_nm->mkNode(kind::LEQ, s, s)});
  const std::string golden =
      "((Start Int) (StartBool Bool) )"
      "((Start Int (x y 0 1 (+ Start Start) (ite StartBool Start Start) "
      "(Constant Int)))"
      "(StartBool Bool ((and StartBool StartBool) (not StartBool) "
      "(<= Start Start))))";
  EXPECT_EQ(g.toString(), golden);
  // Printing resolves a copy; the grammar stays open.
  EXPECT_FALSE(g.isResolved());
  EXPECT_EQ(g.toString(), golden);
}

}  // namespace
}  // namespace quzo::internal::test
