/*
 * The SMT solver on random incremental QF_UF scripts (assertions, user
 * levels, checks with assumptions) against z3 run on the same script: every
 * answer agrees, and every satisfiable answer's model passes the model
 * check. Skipped when z3 is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/z3_runner.h"
#include "smt/smt_harness.h"
#include "theory/theory_model_builder.h"

namespace quzo::internal::test
{
namespace
{

class RandomUf
{
 public:
  explicit RandomUf(uint32_t seed)
      : d_nm(NodeManager::currentNodeManager()), d_rng(seed)
  {
    d_u = d_nm->mkSort("U");
    for (int i = 0; i < 3; ++i)
    {
      d_consts.push_back(d_nm->mkVar("c" + std::to_string(i), d_u, true));
    }
    for (int i = 0; i < 3; ++i)
    {
      d_bools.push_back(
          d_nm->mkVar("p" + std::to_string(i), d_nm->booleanType(), true));
    }
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), true);
    d_P = d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()),
                      true);
  }

  std::string declarations() const
  {
    std::stringstream ss;
    ss << "(declare-sort U 0)\n";
    for (const Node& c : d_consts) ss << "(declare-fun " << c << " () U)\n";
    for (const Node& p : d_bools) ss << "(declare-fun " << p << " () Bool)\n";
    ss << "(declare-fun f (U) U)\n(declare-fun g (U U) U)\n"
       << "(declare-fun P (U) Bool)\n";
    return ss.str();
  }

  int pick(int n) { return static_cast<int>(d_rng() % n); }

  Node term(int depth)
  {
    int k = depth == 0 ? 0 : pick(6);
    switch (k)
    {
      case 0:
      case 1: return d_consts[pick(d_consts.size())];
      case 2: return d_nm->mkNode(kind::APPLY_UF, d_f, term(depth - 1));
      case 3:
        return d_nm->mkNode(kind::APPLY_UF, d_g, term(depth - 1),
                            term(depth - 1));
      case 4: return atom(0).iteNode(term(depth - 1), term(depth - 1));
      default: return d_nm->mkNode(kind::APPLY_UF, d_f, term(depth - 1));
    }
  }

  Node atom(int depth)
  {
    switch (pick(4))
    {
      case 0: return d_bools[pick(d_bools.size())];
      case 1: return d_nm->mkNode(kind::APPLY_UF, d_P, term(depth));
      default: return term(depth).eqNode(term(depth));
    }
  }

  Node formula(int depth)
  {
    if (depth == 0 || pick(3) == 0)
    {
      Node a = atom(2);
      return pick(2) ? a : a.notNode();
    }
    switch (pick(4))
    {
      case 0: return formula(depth - 1).andNode(formula(depth - 1));
      case 1: return formula(depth - 1).orNode(formula(depth - 1));
      case 2: return formula(depth - 1).eqNode(formula(depth - 1));
      default:
        return d_nm->mkNode(kind::IMPLIES, formula(depth - 1),
                            formula(depth - 1));
    }
  }

 private:
  NodeManager* d_nm;
  std::mt19937 d_rng;
  TypeNode d_u;
  std::vector<Node> d_consts;
  std::vector<Node> d_bools;
  Node d_f, d_g, d_P;
};

TEST(SmtSolverRandomTest, IncrementalQfUfAgreesWithZ3)
{
  if (!haveZ3())
  {
    if (std::getenv("QUZO_REQUIRE_Z3") != nullptr)
    {
      FAIL() << "z3 is required (QUZO_REQUIRE_Z3) but not installed";
    }
    GTEST_SKIP() << "z3 is not installed";
  }
  const int kScripts = 100;
  std::stringstream script;
  std::vector<Result::Status> ours;
  for (int sc = 0; sc < kScripts; ++sc)
  {
    RandomUf gen(1000 + sc);
    SmtHarness h;
    script << "(reset)\n" << gen.declarations();
    int levels = 0;
    for (int op = 0; op < 24; ++op)
    {
      int k = gen.pick(10);
      if (k < 5)
      {
        Node f = gen.formula(2);
        h.assertFormula(f);
        script << "(assert " << f << ")\n";
      }
      else if (k == 5)
      {
        h.push();
        script << "(push 1)\n";
        ++levels;
      }
      else if (k == 6 && levels > 0)
      {
        h.pop();
        script << "(pop 1)\n";
        --levels;
      }
      else if (k < 9)
      {
        Result r = h.check();
        ours.push_back(r.getStatus());
        script << "(check-sat)\n";
        if (r.getStatus() == Result::SAT)
        {
          EXPECT_NO_THROW(h.checkModel()) << "script " << sc;
        }
      }
      else
      {
        std::vector<Node> as{gen.formula(1), gen.formula(0)};
        Result r = h.check(as);
        ours.push_back(r.getStatus());
        script << "(push 1)\n(assert " << as[0] << ")\n(assert " << as[1]
               << ")\n(check-sat)\n(pop 1)\n";
        if (r.getStatus() == Result::SAT)
        {
          EXPECT_NO_THROW(h.checkModel()) << "script " << sc;
        }
      }
    }
  }
  std::string out;
  ASSERT_TRUE(runZ3(script.str(), out));
  std::istringstream lines(out);
  std::string line;
  size_t i = 0;
  while (std::getline(lines, line))
  {
    if (line != "sat" && line != "unsat")
    {
      ADD_FAILURE() << "z3 said: " << line;
      continue;
    }
    ASSERT_LT(i, ours.size());
    Result::Status z = line == "sat" ? Result::SAT : Result::UNSAT;
    EXPECT_EQ(ours[i], z) << "answer " << i;
    ++i;
  }
  EXPECT_EQ(i, ours.size());
}

}  // namespace
}  // namespace quzo::internal::test
