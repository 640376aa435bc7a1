/*
 * Models end to end: random QF_UF problems go through the propositional
 * engine, the theory engine and the model manager; for every satisfiable
 * answer each assertion must evaluate to true in the model, the model's
 * self-check must stay silent, and z3 must accept the assertions together
 * with the model written as definitions.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "prop/solver_harness.h"
#include "theory/combination_engine.h"
#include "theory/theory_model.h"

namespace quzo::internal::prop::test
{
namespace
{

using internal::test::RandomUf;

/**
 * The SMT-LIB script of the assertions with the model of gen's symbols as
 * definitions. Values of U, printed @U_i, are named uv_i and declared
 * distinct.
 */
std::string scriptWithModel(const RandomUf& gen, theory::TheoryModel* m,
                            const std::vector<Node>& assertions)
{
  std::stringstream defs;
  for (const Node& sym : gen.symbols())
  {
    Node v = m->getValue(sym);
    TypeNode t = sym.getType();
    if (!t.isFunction())
    {
      defs << "(define-fun " << sym << " () " << t << " " << v << ")\n";
      continue;
    }
    EXPECT_EQ(v.getKind(), kind::LAMBDA) << sym;
    defs << "(define-fun " << sym << " (";
    for (const Node& x : v[0])
    {
      defs << "(" << x << " " << x.getType() << ")";
    }
    defs << ") " << t.getRangeType() << " " << v[1] << ")\n";
  }
  std::stringstream body;
  body << defs.str();
  for (const Node& a : assertions) body << "(assert " << a << ")\n";
  body << "(check-sat)\n";
  std::string text = body.str();
  static const std::regex value("@U_([0-9]+)");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), value);
       it != std::sregex_iterator(); ++it)
  {
    names.insert("uv_" + (*it)[1].str());
  }
  std::stringstream script;
  script << "(declare-sort U 0)\n";
  for (const std::string& n : names)
    script << "(declare-const " << n << " U)\n";
  if (names.size() > 1)
  {
    script << "(assert (distinct";
    for (const std::string& n : names) script << " " << n;
    script << "))\n";
  }
  script << std::regex_replace(text, value, "uv_$1");
  return script.str();
}

TEST(ModelCheckTest, ModelsOfRandomUfProblemsSatisfyTheirAssertions)
{
  int sat = 0;
  internal::test::Z3Oracle z3;
  for (unsigned seed = 1; seed <= 40; ++seed)
  {
    SolverHarness h("QF_UF",
                    [](Options& o)
                    {
                      o.write_smt().produceModels = true;
                      o.write_smt().debugCheckModels = true;
                    });
    RandomUf gen(h.nm(), seed);
    std::vector<Node> assertions = gen.formulas(6, 10, 2);
    h.assertFormulas(assertions);
    Result r = h.check();
    if (r.getStatus() != Result::SAT) continue;
    ++sat;
    theory::TheoryModel* m = h.te().getBuiltModel();
    ASSERT_NE(m, nullptr) << "seed " << seed;
    /* Post-processing runs the self-check (debug-check-models is on),
     * which raises an exception on a model that contradicts itself. */
    EXPECT_NO_THROW(h.te().getCombinationEngine()->postProcessModel(false))
        << "seed " << seed;
    for (const Node& a : assertions)
    {
      EXPECT_EQ(m->getValue(a), h.nm()->mkConst(true))
          << "seed " << seed << ": " << a;
    }
    z3.add(scriptWithModel(gen, m, assertions));
  }
  /* The generator gives satisfiable problems often enough to matter. */
  EXPECT_GT(sat, 10);
  if (!internal::test::z3Available())
  {
    GTEST_SKIP() << "z3 is not installed: the models were not given to z3";
  }
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < z3.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "sat") << "model " << i;
  }
}

}  // namespace
}  // namespace quzo::internal::prop::test
