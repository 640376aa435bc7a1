/*
 * The pass pipeline: which passes run, in which order, for the default
 * options of QF_UF and with everything switched off; how a conflict skips
 * the rest; the statistics; the assertion dumps before and after.
 */
#include "smt/process_assertions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options/options_by_name.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/smt_harness.h"
#include "smt/stream_capture.h"
#include "support/exception.h"

namespace quzo::internal::test
{
namespace
{

/** The lines of text that name a pass ("<name>..."), in order. */
std::vector<std::string> passLines(const std::string& text)
{
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
  {
    if (line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0
        && line.find(' ') == std::string::npos)
    {
      out.push_back(line.substr(0, line.size() - 3));
    }
  }
  return out;
}

class ProcessAssertionsTest : public ::testing::Test
{
 protected:
  ProcessAssertionsTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
  }
  static std::function<void(Options&)> with(
      std::vector<std::pair<std::string, std::string>> settings)
  {
    return [settings](Options& o)
    {
      for (const auto& [k, v] : settings) options::set(o, k, v);
    };
  }
  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_p;
};

TEST_F(ProcessAssertionsTest, DefaultQfUfPassOrder)
{
  SmtHarness h("QF_UF", with({{"verbosity", "2"}}));
  h.assertFormula(d_a.eqNode(d_b).orNode(d_p));
  StreamCapture err(std::cerr);
  h.check();
  EXPECT_EQ(passLines(err.str()),
            (std::vector<std::string>{"apply-substs", "rewrite",
                                      "non-clausal-simp", "static-learning",
                                      "ff-disjunctive-bit", "rewrite",
                                      "static-rewrite", "theory-preprocess"}));
  EXPECT_NE(err.str().find("simplifying assertions...\n"), std::string::npos);
  EXPECT_NE(err.str().find("converting to CNF...\n"), std::string::npos);
}

TEST_F(ProcessAssertionsTest, EverythingOffRunsTheFixedPasses)
{
  SmtHarness h("QF_UF",
               with({{"verbosity", "2"},
                     {"simplification", "none"},
                     {"static-learning", "false"},
                     {"ff-elim-disjunctive-bit", "false"},
                     {"strings-lazy-pp", "false"}}),
               false);
  h.assertFormula(d_a.eqNode(d_b));
  StreamCapture err(std::cerr);
  // The eager strings pass is not built: it refuses by name, after the
  // passes before it ran.
  try
  {
    h.check();
    FAIL() << "the eager strings pass ran";
  }
  catch (const Exception& e)
  {
    EXPECT_NE(std::string(e.what()).find("\"strings-eager-pp\""),
              std::string::npos);
  }
  EXPECT_EQ(passLines(err.str()),
            (std::vector<std::string>{"apply-substs", "rewrite",
                                      "strings-eager-pp"}));
}

TEST_F(ProcessAssertionsTest, ConflictInSimplificationSkipsTheRest)
{
  SmtHarness h("QF_UF", with({{"verbosity", "2"}}));
  h.assertFormula(d_p);
  h.assertFormula(d_p.notNode());
  StreamCapture err(std::cerr);
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
  EXPECT_EQ(passLines(err.str()),
            (std::vector<std::string>{"apply-substs", "rewrite",
                                      "non-clausal-simp"}));
  EXPECT_EQ(h.env()
                .getStatisticsRegistry()
                .registerInt("smt::SolverEngine::simplifiedToFalse", true)
                .get(),
            1);
}

TEST_F(ProcessAssertionsTest, FalseInputRunsNoPass)
{
  SmtHarness h("QF_UF", with({{"verbosity", "2"}}));
  h.assertFormula(d_nm->mkConst(false));
  h.assertFormula(d_a.eqNode(d_b));
  StreamCapture err(std::cerr);
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
  EXPECT_TRUE(passLines(err.str()).empty()) << err.str();
}

TEST_F(ProcessAssertionsTest, AssertionDumpsBeforeAndAfter)
{
  SmtHarness h("QF_UF",
               with({{"output", "pre-asserts"}, {"output", "post-asserts"}}));
  Node fa = d_nm->mkNode(
      kind::APPLY_UF, d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true),
      d_p.iteNode(d_a, d_b));
  h.assertFormula(fa.eqNode(d_a).notNode());
  StreamCapture out(std::cout);
  h.check();
  std::string text = out.str();
  size_t preStart = text.find(";; pre-asserts start\n");
  size_t preEnd = text.find(";; pre-asserts end\n");
  size_t postStart = text.find(";; post-asserts start\n");
  size_t postEnd = text.find(";; post-asserts end\n");
  ASSERT_NE(preStart, std::string::npos) << text;
  ASSERT_LT(preStart, preEnd);
  ASSERT_LT(preEnd, postStart);
  ASSERT_LT(postStart, postEnd);
  std::string pre = text.substr(preStart, preEnd - preStart);
  std::string post = text.substr(postStart, postEnd - postStart);
  EXPECT_NE(pre.find("(set-logic QF_UF)"), std::string::npos) << pre;
  EXPECT_NE(pre.find("(declare-sort U 0)"), std::string::npos) << pre;
  EXPECT_NE(pre.find("(declare-fun f (U) U)"), std::string::npos) << pre;
  EXPECT_NE(pre.find("(check-sat)"), std::string::npos) << pre;
  // The if-then-else is gone after preprocessing: its skolem and lemma
  // take its place.
  EXPECT_NE(pre.find("(ite p a b)"), std::string::npos) << pre;
  EXPECT_EQ(post.find("(f (ite p a b))"), std::string::npos) << post;
  // An empty pipeline is dumped before the passes only.
  out.clear();
  smt::ProcessAssertions pa(h.env(), h.stats());
  preprocessing::PreprocessingPassContext ctx(h.env(), nullptr, nullptr,
                                              nullptr);
  pa.finishInit(&ctx);
  preprocessing::AssertionPipeline ap(h.env());
  EXPECT_TRUE(pa.apply(ap));
  EXPECT_EQ(ap.size(), 0u);
  EXPECT_NE(out.str().find(";; pre-asserts start"), std::string::npos);
  EXPECT_EQ(out.str().find(";; post-asserts start"), std::string::npos);
}

}  // namespace
}  // namespace quzo::internal::test
