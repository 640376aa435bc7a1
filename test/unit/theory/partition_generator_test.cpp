/*
 * The partition generator: scatter and cube strategies over scripted
 * decisions, heaps and lemma atoms, the triggers, what is written and
 * when; and on random QF_UF problems, partitions whose negated disjunction
 * z3 finds unsat, cubes that are pairwise disjoint, and never more than N.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/skolem_manager.h"
#include "options/options_by_name.h"
#include "smt/solver_engine.h"
#include "theory/engine_test_helper.h"
#include "theory/partition_generator.h"

namespace quzo::internal::theory::test
{
namespace
{

/** A temporary file, removed with the object. */
class TempFile
{
 public:
  TempFile()
  {
    char path[] = "/tmp/quzo-partitions-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    d_path = path;
  }
  ~TempFile() { std::remove(d_path.c_str()); }
  const std::string& path() const { return d_path; }
  std::vector<std::string> lines() const
  {
    std::ifstream in(d_path);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }

 private:
  std::string d_path;
};

class PartitionGeneratorTest : public ::testing::Test
{
 protected:
  PartitionGeneratorTest()
      : d_nm(NodeManager::currentNodeManager()), d_u(d_nm->mkSort("U"))
  {
    Node p =
        d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()), true);
    for (const char* n : {"x", "y", "z", "w"})
    {
      d_lits.push_back(
          d_nm->mkNode(kind::APPLY_UF, p, d_nm->mkVar(n, d_u, true)));
    }
  }
  /** Options for N partitions written to the file, checked by count. */
  std::function<void(Options&)> opts(uint64_t n, const std::string& strategy,
                                     const TempFile& f)
  {
    return [n, strategy, &f](Options& o)
    {
      options::set(o, "compute-partitions", std::to_string(n));
      options::set(o, "partition-strategy", strategy);
      options::set(o, "partition-when", "climit");
      options::set(o, "write-partitions-to", f.path());
    };
  }
  std::string str(const Node& n)
  {
    std::stringstream ss;
    ss << n;
    return ss.str();
  }
  Node And(std::vector<Node> c) { return d_nm->mkAnd(c); }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_lits;
};

TEST_F(PartitionGeneratorTest, ScatterWritesNPartitionsThenStops)
{
  TempFile f;
  EngineHarness h("QF_UF", {}, opts(4, "decision-scatter", f));
  PartitionGenerator pg(h.env(), &h.te(), &h.d_pe);
  const std::vector<Node>& L = d_lits;
  // Two decisions per cube (floor(log2 4)); fewer give nothing.
  h.d_pe.d_decisions = {L[0]};
  pg.check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(h.d_pe.d_lemmas.empty());
  std::vector<Node> cubes{And({L[0], L[1]}), And({L[1], L[2]}),
                          And({L[2], L[3]})};
  h.d_pe.d_decisions = {L[0], L[1], L[2]};
  pg.check(Theory::EFFORT_STANDARD);
  h.d_pe.d_decisions = {L[1], L[2]};
  pg.check(Theory::EFFORT_STANDARD);
  h.d_pe.d_decisions = {L[2], L[3]};
  pg.check(Theory::EFFORT_FULL);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
  {
    EXPECT_EQ(h.d_pe.d_lemmas[i].first, cubes[i].notNode());
    EXPECT_EQ(h.d_pe.d_lemmas[i].second,
              InferenceId::PARTITION_GENERATOR_PARTITION);
  }
  EXPECT_TRUE(f.lines().empty());
  pg.check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 4u);
  EXPECT_EQ(h.d_pe.d_lemmas[3].first, d_nm->mkConst(false));
  Node n0 = cubes[0].notNode(), n1 = cubes[1].notNode(),
       n2 = cubes[2].notNode();
  EXPECT_EQ(f.lines(),
            (std::vector<std::string>{str(cubes[0]), str(And({n0, cubes[1]})),
                                      str(And({n0, n1, cubes[2]})),
                                      str(And({n0, n1, n2}))}));
  // Finished: a later answer writes nothing more.
  pg.postsolve(2);
  EXPECT_EQ(f.lines().size(), 4u);
}

TEST_F(PartitionGeneratorTest, CubesAreWrittenAllAtOnce)
{
  TempFile f;
  EngineHarness h("QF_UF", {}, opts(5, "heap-cube", f));
  PartitionGenerator pg(h.env(), &h.te(), &h.d_pe);
  const std::vector<Node>& L = d_lits;
  // Unusable candidates are skipped: constants, Boolean variables, atoms
  // over skolems that do not expand to terms without skolems.
  Node k = d_nm->mkNode(kind::APPLY_UF, L[0].getOperator(),
                        d_nm->getSkolemManager()->mkInternalSkolem(
                            InternalSkolemId::ABSTRACT_VALUE, d_u));
  h.d_pe.d_heap = {d_nm->mkConst(true),
                   d_nm->mkVar("b", d_nm->booleanType(), true),
                   k,
                   L[1],
                   L[0],
                   L[3]};
  pg.check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, d_nm->mkConst(false));
  Node a = L[1], b = L[0];
  EXPECT_EQ(f.lines(), (std::vector<std::string>{
                           str(And({a, b})), str(And({a, b.notNode()})),
                           str(And({a.notNode(), b})),
                           str(And({a.notNode(), b.notNode()}))}));
}

TEST_F(PartitionGeneratorTest, LemmaAtomsByFrequencyAndLearnedLiterals)
{
  TempFile f;
  EngineHarness h("QF_UF", {},
                  [&](Options& o)
                  {
                    opts(4, "lemma-cube", f)(o);
                    options::set(o, "append-learned-literals-to-cubes", "true");
                  });
  PartitionGenerator pg(h.env(), &h.te(), &h.d_pe);
  const std::vector<Node>& L = d_lits;
  Node learnedVar = d_nm->mkVar("q", d_nm->booleanType(), true);
  // The Boolean variable is filtered out of cubes.
  h.d_pe.d_learned = {learnedVar, L[3]};
  pg.notifyLemma(d_nm->mkNode(kind::OR, L[2], L[0].notNode()),
                 InferenceId::NONE, LemmaFlag::NONE, {}, {});
  pg.notifyLemma(L[2].andNode(L[1]), InferenceId::NONE, LemmaFlag::NONE, {},
                 {});
  pg.notifyLemma(L[2].orNode(L[1]), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  pg.check(Theory::EFFORT_STANDARD);
  // L2 three times, L1 twice.
  std::vector<std::string> lines = f.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], str(And({L[3], And({L[2], L[1]})})));
  EXPECT_EQ(lines[3], str(And({L[3], And({L[2].notNode(), L[1].notNode()})})));
}

TEST_F(PartitionGeneratorTest, TriggersAndPostsolve)
{
  TempFile f;
  EngineHarness h("QF_UF", {},
                  [&](Options& o)
                  {
                    opts(8, "decision-scatter", f)(o);
                    options::set(o, "partition-check", "full");
                    options::set(o, "checks-before-partition", "2");
                    options::set(o, "partition-conflict-size", "1");
                  });
  PartitionGenerator pg(h.env(), &h.te(), &h.d_pe);
  const std::vector<Node>& L = d_lits;
  h.d_pe.d_decisions = {L[0]};
  // Standard checks are not even counted; the first full check is.
  pg.check(Theory::EFFORT_STANDARD);
  pg.check(Theory::EFFORT_STANDARD);
  pg.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(h.d_pe.d_lemmas.empty());
  pg.check(Theory::EFFORT_FULL);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, L[0].notNode());
  // The search then answers true: nothing is written.
  pg.postsolve(1);
  EXPECT_TRUE(f.lines().empty());
  // Answered false: the pending partition, without the remainder.
  pg.postsolve(2);
  EXPECT_EQ(f.lines(), std::vector<std::string>{str(L[0])});
}

TEST_F(PartitionGeneratorTest, PastTheTimeLimitEverythingIsWritten)
{
  TempFile f;
  EngineHarness h("QF_UF", {}, [&](Options& o)
                  {
                    options::set(o, "compute-partitions", "8");
                    options::set(o, "write-partitions-to", f.path());
                    options::set(o, "partition-start-time", "0");
                    options::set(o, "partition-tlimit", "0");
                  });
  PartitionGenerator pg(h.env(), &h.te(), &h.d_pe);
  const std::vector<Node>& L = d_lits;
  h.d_pe.d_decisions = {L[0], L[1], L[2], L[3]};
  // One cube of three literals, then its partition and the remainder.
  pg.check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, d_nm->mkConst(false));
  Node cube = And({L[0], L[1], L[2]});
  EXPECT_EQ(f.lines(),
            (std::vector<std::string>{str(cube), str(cube.notNode())}));
}

// End to end: the written partitions cover the problem, cubes exclude
// each other, and no more than N are written.
TEST_F(PartitionGeneratorTest, RandomProblemsArePartitionedSoundly)
{
  QUZO_NEED_Z3();
  quzo::internal::test::Z3Oracle z3;
  struct Run
  {
    bool cube;
    size_t count;
  };
  std::vector<Run> runs;
  const char* strategies[] = {"decision-scatter", "heap-scatter",
                              "decision-cube",    "heap-cube",
                              "lemma-scatter",    "lemma-cube"};
  size_t written = 0;
  for (uint32_t seed = 0; seed < 60; ++seed)
  {
    quzo::internal::test::RandomUf gen(d_nm, 4000 + seed);
    std::string strategy = strategies[seed % 6];
    uint64_t n = 2 + seed % 5;
    TempFile f;
    SolverEngine se;
    se.setLogic("QF_UF");
    se.setOption("incremental", "false");
    se.setOption("compute-partitions", std::to_string(n));
    se.setOption("partition-strategy", strategy);
    se.setOption("partition-when", "climit");
    se.setOption("write-partitions-to", f.path());
    std::vector<Node> assertions = gen.formulas(4, 8, 3);
    for (const Node& a : assertions) se.assertFormula(a);
    se.checkSat();
    std::vector<std::string> parts = f.lines();
    ASSERT_LE(parts.size(), n) << strategy;
    if (parts.empty()) continue;
    written += parts.size();
    bool cube = strategy.find("cube") != std::string::npos;
    std::stringstream s;
    s << gen.declarations() << "(push 1)\n";
    for (const Node& a : assertions) s << "(assert " << a << ")\n";
    s << "(assert (not (or false";
    for (const std::string& p : parts) s << " " << p;
    s << ")))\n(check-sat)\n(pop 1)\n";
    if (cube)
    {
      for (size_t i = 0; i < parts.size(); ++i)
      {
        for (size_t j = i + 1; j < parts.size(); ++j)
        {
          s << "(push 1)\n(assert " << parts[i] << ")\n(assert " << parts[j]
            << ")\n(check-sat)\n(pop 1)\n";
        }
      }
    }
    z3.add(s.str());
    runs.push_back({cube, parts.size()});
  }
  ASSERT_GT(written, 30u);
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < runs.size(); ++i)
  {
    const std::vector<std::string>& ans = z3.answers(i);
    ASSERT_FALSE(ans.empty());
    EXPECT_EQ(ans[0], "unsat") << "run " << i << ": not covered";
    for (size_t j = 1; j < ans.size(); ++j)
    {
      EXPECT_EQ(ans[j], "unsat") << "run " << i << ": cubes overlap";
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::test
