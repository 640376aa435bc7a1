/*
 * Model checking after sat: the diagnostic lines at verbosity 1, the
 * warnings, the report of a false assertion with the theories of its
 * culprit, and fmf-fun turning the failure into a warning.
 */
#include "smt/check_models.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "context/cdlist.h"
#include "context/context.h"
#include "options/options_by_name.h"
#include "smt/smt_harness.h"
#include "smt/stream_capture.h"
#include "theory/theory_model_builder.h"

namespace quzo::internal::test
{
namespace
{

class CheckModelsTest : public ::testing::Test
{
 protected:
  CheckModelsTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_P = d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()),
                      true);
  }
  /** A harness whose last check made P(a) true and a, b different. */
  std::unique_ptr<SmtHarness> solved(
      std::vector<std::pair<std::string, std::string>> opts = {},
      bool completeOptions = true)
  {
    auto h = std::make_unique<SmtHarness>(
        "QF_UF",
        [opts](Options& o)
        {
          for (const auto& [k, v] : opts) options::set(o, k, v);
        },
        completeOptions);
    h->assertFormula(pa());
    h->assertFormula(d_a.eqNode(d_b).notNode());
    EXPECT_EQ(h->check().getStatus(), Result::SAT);
    return h;
  }
  Node pa() { return d_nm->mkNode(kind::APPLY_UF, d_P, d_a); }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_P;
  context::Context d_ctx;
};

TEST_F(CheckModelsTest, EachAssertionIsTracedAtVerbosityOne)
{
  auto h = solved({{"verbosity", "1"}});
  smt::CheckModels cm(h->env());
  StreamCapture err(std::cerr);
  cm.checkModel(h->model(), h->smt().getAssertions().getAssertionList(),
                true);
  std::string pa = "(P a)";
  std::string expected =
      "SolverEngine::checkModel(): checking assertion " + pa + "\n"
      "SolverEngine::checkModel(): -- substitutes to " + pa + "\n"
      "SolverEngine::checkModel(): -- expands to " + pa + "\n"
      "SolverEngine::checkModel(): -- rewrites to " + pa + "\n"
      "SolverEngine::checkModel(): -- get value : true\n";
  EXPECT_EQ(err.str().rfind(expected, 0), 0u) << err.str();
  EXPECT_NE(err.str().find("SolverEngine::checkModel(): all assertions "
                           "checked out OK !\n"),
            std::string::npos);
  // An empty list gives the final line only.
  err.clear();
  context::CDList<Node> none(&d_ctx);
  cm.checkModel(h->model(), none, true);
  EXPECT_EQ(err.str(),
            "SolverEngine::checkModel(): all assertions checked out OK !\n");
}

TEST_F(CheckModelsTest, AFalseAssertionNamesItsCulpritsTheories)
{
  auto h = solved();
  smt::CheckModels cm(h->env());
  context::CDList<Node> al(&d_ctx);
  Node bad = pa().andNode(d_a.eqNode(d_b));
  al.push_back(pa());
  al.push_back(bad);
  try
  {
    cm.checkModel(h->model(), al, true);
    FAIL() << "a false assertion passed the check";
  }
  catch (const theory::ModelCheckException& e)
  {
    std::string msg = e.getMessage();
    EXPECT_EQ(msg,
              "Internal error detected SolverEngine::checkModel(): ERRORS "
              "SATISFYING ASSERTIONS WITH MODEL { THEORY_UF }:\n"
              "assertion:     (and (P a) (= a b))\n"
              "simplifies to: false\n"
              "expected `true'.\n"
              "Run with `--check-models -v' for additional diagnostics.");
  }
  // Without hard failure the same is a warning, and the check goes on.
  StreamCapture err(std::cerr);
  cm.checkModel(h->model(), al, false);
  EXPECT_EQ(err.str().rfind("SolverEngine::checkModel(): ERRORS SATISFYING "
                            "ASSERTIONS WITH MODEL:\nassertion:     ",
                            0),
            0u)
      << err.str();
}

TEST_F(CheckModelsTest, FmfFunMakesFailuresWarnings)
{
  // Without option defaulting, which would turn on finite model finding
  // (not built).
  auto h = solved({{"fmf-fun", "true"}}, false);
  smt::CheckModels cm(h->env());
  context::CDList<Node> al(&d_ctx);
  al.push_back(d_a.eqNode(d_b));
  StreamCapture err(std::cerr);
  EXPECT_NO_THROW(cm.checkModel(h->model(), al, true));
  EXPECT_EQ(err.str().rfind("Running check-model is not guaranteed to pass "
                            "when fmf-fun is enabled.\n",
                            0),
            0u)
      << err.str();
  EXPECT_NE(err.str().find("ERRORS SATISFYING ASSERTIONS WITH MODEL"),
            std::string::npos);
}

}  // namespace
}  // namespace quzo::internal::test
