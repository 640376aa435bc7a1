/*
 * The assertion store: definitions turned into top-level substitutions,
 * the Boolean check and its message, free variables under SyGuS input,
 * global definitions across user levels, assumptions.
 */
#include "smt/assertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/type_checking_exception.h"
#include "options/options_by_name.h"
#include "smt/smt_harness.h"
#include "support/exception.h"
#include "theory/substitution_map.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::test
{
namespace
{

class AssertionsTest : public ::testing::Test
{
 protected:
  AssertionsTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_v = d_nm->mkVar("v", d_u, true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
  }
  std::vector<Node> list(const context::CDList<Node>& l)
  {
    return std::vector<Node>(l.begin(), l.end());
  }
  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_v, d_f, d_p;
};

TEST_F(AssertionsTest, DefinitionsBecomeSubstitutionsAndStayListed)
{
  SmtHarness h;
  smt::Assertions& as = h.smt().getAssertions();
  theory::SubstitutionMap& sm = h.env().getTopLevelSubstitutions()->get();
  Node t = d_nm->mkConst(true);
  as.assertFormula(t);
  EXPECT_EQ(list(as.getAssertionList()), std::vector<Node>{t});
  EXPECT_TRUE(sm.empty());

  Node def = d_v.eqNode(d_a);
  as.addDefineFunDefinition(def, false);
  EXPECT_EQ(sm.apply(d_v), d_a);
  EXPECT_EQ(list(as.getAssertionList()), (std::vector<Node>{t, def}));
  EXPECT_EQ(list(as.getAssertionListDefinitions()), std::vector<Node>{def});

  // A lambda's body is stored with the earlier definitions applied.
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, x);
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_u), true);
  Node body = d_nm->mkNode(kind::APPLY_UF, d_f, d_v);
  as.addDefineFunDefinition(
      g.eqNode(d_nm->mkNode(kind::LAMBDA, bvl, body)), false);
  EXPECT_EQ(sm.apply(g),
            d_nm->mkNode(kind::LAMBDA, bvl,
                         d_nm->mkNode(kind::APPLY_UF, d_f, d_a)));
  // A definition whose left side is no symbol is an ordinary assertion.
  Node fa = d_nm->mkNode(kind::APPLY_UF, d_f, d_a);
  as.addDefineFunDefinition(fa.eqNode(d_b), false);
  EXPECT_FALSE(sm.hasSubstitution(fa));
  EXPECT_EQ(as.getAssertionList().size(), 4u);
  EXPECT_EQ(as.getCurrentAssertionListDefinitions().size(), 3u);
}

TEST_F(AssertionsTest, NonBooleanAssertionsAreRefused)
{
  SmtHarness h;
  smt::Assertions& as = h.smt().getAssertions();
  try
  {
    as.assertFormula(d_a);
    FAIL() << "a term of sort U was asserted";
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Expected Boolean type\nThe assertion : a\nIts type      : U");
  }
  EXPECT_EQ(as.getAssertionList().size(), 0u);
  // Assumptions are checked one by one: those before the bad one are in.
  EXPECT_THROW(as.setAssumptions({d_p, d_a, d_p.notNode()}),
               TypeCheckingExceptionPrivate);
  EXPECT_EQ(as.getAssumptions().size(), 3u);
  EXPECT_EQ(list(as.getAssertionList()), std::vector<Node>{d_p});
}

TEST_F(AssertionsTest, FreeVariablesAreRefusedUnderSygusInputOnly)
{
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node open = x.eqNode(d_a);
  {
    SmtHarness h("QF_UF", {}, true);
    EXPECT_NO_THROW(h.smt().getAssertions().assertFormula(open));
  }
  SmtHarness h(
      "QF_UF", [](Options& o) { options::set(o, "lang", "sygus2"); }, false);
  smt::Assertions& as = h.smt().getAssertions();
  try
  {
    as.assertFormula(open);
    FAIL() << "a free variable was accepted";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot process assertion with free variable. Perhaps you meant "
              "`constraint` instead of `assert`?");
  }
  // The formula stays in the list all the same.
  EXPECT_EQ(as.getAssertionList().size(), 1u);
  try
  {
    as.addDefineFunDefinition(d_nm->mkNode(kind::APPLY_UF, d_f, d_a)
                                  .eqNode(x),
                              false);
    FAIL() << "a free variable was accepted";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(std::string(e.getMessage())
                  .rfind("Cannot process function definition with free "
                         "variable.",
                         0),
              0u);
  }
}

TEST_F(AssertionsTest, GlobalDefinitionsAreAssertedOncePerUserLevel)
{
  SmtHarness h;
  smt::Assertions& as = h.smt().getAssertions();
  Node def = d_v.eqNode(d_a);
  as.addDefineFunDefinition(def, true);
  EXPECT_EQ(as.getAssertionList().size(), 0u);
  h.env().getUserContext()->push();
  as.refresh();
  as.refresh();
  EXPECT_EQ(list(as.getAssertionList()), std::vector<Node>{def});
  h.env().getUserContext()->pop();
  EXPECT_EQ(as.getAssertionList().size(), 0u);
  as.refresh();
  EXPECT_EQ(list(as.getAssertionList()), std::vector<Node>{def});
  as.refresh();
  EXPECT_EQ(as.getAssertionList().size(), 1u);
}

}  // namespace
}  // namespace quzo::internal::test
