/*
 * The SMT solver on random incremental QF_UF scripts (assertions, user
 * levels, checks with assumptions) against z3 run on the same script: every
 * answer agrees, and every satisfiable answer's model passes the model
 * check. Skipped when z3 is not installed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "smt/smt_harness.h"
#include "theory/theory_model_builder.h"

namespace quzo::internal::test
{
namespace
{

TEST(SmtSolverRandomTest, IncrementalQfUfAgreesWithZ3)
{
  QUZO_NEED_Z3();
  const int kScripts = 100;
  NodeManager* nm = NodeManager::currentNodeManager();
  Z3Oracle z3;
  std::vector<std::vector<Result::Status>> ours;
  for (int sc = 0; sc < kScripts; ++sc)
  {
    RandomUf gen(nm, 1000 + sc);
    SmtHarness h;
    std::stringstream script;
    script << gen.declarations();
    ours.emplace_back();
    int levels = 0;
    for (int op = 0; op < 24; ++op)
    {
      size_t k = gen.pick(10);
      if (k < 5)
      {
        Node f = k < 2 ? gen.literal() : gen.formulas(1, 3, 2)[0];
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
      else
      {
        // Checks, one in three with assumptions (which z3 gets in a level
        // of their own).
        std::vector<Node> as;
        if (k == 9)
        {
          as = {gen.literal(), gen.formulas(1, 2, 1)[0]};
          script << "(push 1)\n";
          for (const Node& a : as) script << "(assert " << a << ")\n";
        }
        Result r = h.check(as);
        ours.back().push_back(r.getStatus());
        script << "(check-sat)\n" << (as.empty() ? "" : "(pop 1)\n");
        if (r.getStatus() == Result::SAT)
        {
          EXPECT_NO_THROW(h.checkModel()) << "script " << sc;
        }
      }
    }
    z3.add(script.str());
  }
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (int sc = 0; sc < kScripts; ++sc)
  {
    const std::vector<std::string>& theirs = z3.answers(sc);
    ASSERT_EQ(theirs.size(), ours[sc].size()) << "script " << sc;
    for (size_t i = 0; i < theirs.size(); ++i)
    {
      Result::Status st = ours[sc][i];
      EXPECT_EQ(st == Result::SAT     ? "sat"
                : st == Result::UNSAT ? "unsat"
                                      : "unknown",
                theirs[i])
          << "script " << sc << ", check " << i;
    }
  }
}

}  // namespace
}  // namespace quzo::internal::test
