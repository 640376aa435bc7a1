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

#include "prop/solver_harness.h"
#include "common/z3_runner.h"
#include "theory/combination_engine.h"
#include "theory/theory_model.h"

namespace quzo::internal::prop::test
{
namespace
{

/** Random formulas over constants of a sort U, two Boolean constants and
 * the functions f : U -> U, g : U x U -> U and p : U -> Bool. */
class Problems
{
 public:
  explicit Problems(NodeManager* nm) : d_nm(nm)
  {
    d_u = d_nm->mkSort("U");
    TypeNode b = d_nm->booleanType();
    for (const char* n : {"a", "b", "c", "d", "e"})
      d_consts.push_back(d_nm->mkVar(n, d_u, true));
    for (const char* n : {"q", "r"}) d_bools.push_back(d_nm->mkVar(n, b, true));
    d_funs.push_back(d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true));
    d_funs.push_back(
        d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), true));
    d_funs.push_back(d_nm->mkVar("p", d_nm->mkFunctionType(d_u, b), true));
  }
  Node term(std::mt19937& rng, int depth)
  {
    if (depth == 0 || rng() % 3 == 0) return d_consts[rng() % 5];
    switch (rng() % 4)
    {
      case 0:
        return d_nm->mkNode(kind::APPLY_UF, d_funs[0], term(rng, depth - 1));
      case 1:
        return d_nm->mkNode(kind::APPLY_UF, {d_funs[1], term(rng, depth - 1),
                                             term(rng, depth - 1)});
      case 2:
        return d_bools[rng() % 2].iteNode(term(rng, depth - 1),
                                          term(rng, depth - 1));
      default:
        return d_consts[rng() % 5];
    }
  }
  Node atom(std::mt19937& rng)
  {
    switch (rng() % 6)
    {
      case 0:
        return d_nm->mkNode(kind::APPLY_UF, d_funs[2], term(rng, 2));
      case 1:
        return d_bools[rng() % 2];
      default:
        return term(rng, 2).eqNode(term(rng, 2));
    }
  }
  Node formula(std::mt19937& rng, int depth)
  {
    Node a = atom(rng);
    if (rng() % 2) a = a.notNode();
    if (depth == 0) return a;
    Node b = formula(rng, depth - 1);
    return rng() % 2 ? a.orNode(b) : a.andNode(b);
  }

  /**
   * The SMT-LIB script of the assertions with the model as definitions.
   * Values of U, printed @U_i, are named uv_i and declared distinct.
   */
  std::string scriptWithModel(theory::TheoryModel* m,
                              const std::vector<Node>& assertions) const
  {
    std::stringstream defs;
    auto define = [&](const Node& sym)
    {
      Node v = m->getValue(sym);
      TypeNode t = sym.getType();
      if (!t.isFunction())
      {
        defs << "(define-fun " << sym << " () " << t << " " << v << ")\n";
        return;
      }
      EXPECT_EQ(v.getKind(), kind::LAMBDA) << sym;
      defs << "(define-fun " << sym << " (";
      for (const Node& x : v[0])
      {
        defs << "(" << x << " " << x.getType() << ")";
      }
      defs << ") " << t.getRangeType() << " " << v[1] << ")\n";
    };
    for (const Node& c : d_consts) define(c);
    for (const Node& c : d_bools) define(c);
    for (const Node& f : d_funs) define(f);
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

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_consts, d_bools, d_funs;
};

TEST(ModelCheckTest, ModelsOfRandomUfProblemsSatisfyTheirAssertions)
{
  int sat = 0;
  bool z3 = internal::test::haveZ3();
  for (unsigned seed = 1; seed <= 40; ++seed)
  {
    SolverHarness h("QF_UF",
                    [](Options& o)
                    {
                      o.write_smt().produceModels = true;
                      o.write_smt().debugCheckModels = true;
                    });
    Problems gen(h.nm());
    std::mt19937 rng(seed);
    std::vector<Node> assertions;
    for (int i = 0; i < 6; ++i) assertions.push_back(gen.formula(rng, 2));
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
    if (!z3) continue;
    std::string script = gen.scriptWithModel(m, assertions);
    std::optional<std::string> out = internal::test::runZ3(script);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->substr(0, out->find('\n')), "sat") << "seed " << seed << "\n"
                                                      << script << *out;
  }
  /* The generator gives satisfiable problems often enough to matter. */
  EXPECT_GT(sat, 10);
}

}  // namespace
}  // namespace quzo::internal::prop::test
