/*
 * Option defaulting: the reports of changes, the three forms of change,
 * each phase's decisions and refusals, the widening of the logic, the
 * owner of uninterpreted sorts and the decision mode by logic.
 */
#include "smt/set_defaults.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_by_name.h"
#include "smt/env.h"
#include "smt/error_message.h"
#include "smt/stream_capture.h"
#include "theory/logic_info.h"

namespace quzo::internal::test
{
namespace
{

using smt::SetDefaults;
using Settings = std::vector<std::pair<std::string, std::string>>;

class SetDefaultsTest : public ::testing::Test
{
 protected:
  /** Sets options by name, as a client does (set-by-user flags raised). */
  void user(const Settings& settings)
  {
    for (const auto& [k, v] : settings) options::set(d_opts, k, v);
  }
  /** The option values as text, by name. */
  std::string get(const std::string& name)
  {
    return options::get(d_opts, name);
  }
  void expectValues(const Settings& expected)
  {
    for (const auto& [k, v] : expected) EXPECT_EQ(get(k), v) << k;
  }
  /**
   * The defaulting object over an environment whose streams and flags come
   * from the options as they are now; the phases work on d_opts.
   */
  SetDefaults& defaults(bool internal = false)
  {
    d_env = std::make_unique<Env>(NodeManager::currentNodeManager(), &d_opts);
    d_sd = std::make_unique<SetDefaults>(*d_env, internal);
    return *d_sd;
  }
  LogicInfo complete(const std::string& logic, bool internal = false)
  {
    LogicInfo li(logic);
    defaults(internal).completeOptions(li, d_opts);
    return li;
  }
  Options d_opts;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<SetDefaults> d_sd;
  StreamCapture d_out{std::cout};
  StreamCapture d_err{std::cerr};
};

const std::string kFatal = "Fatal error in option parsing: ";

TEST_F(SetDefaultsTest, ReportWritesTheVerboseLineAndTheOptionsAutoLine)
{
  user({{"verbosity", "1"}, {"output", "options-auto"}});
  defaults().reportChange("produce-models", "true", "check or dump models");
  d_sd->reportChange("decision", "internal", "");
  EXPECT_EQ(d_err.str(),
            "SetDefaults: setting produce-models to true due to check or dump "
            "models\n"
            "SetDefaults: setting decision to internal\n");
  EXPECT_EQ(d_out.str(),
            "(options-auto produce-models true :reason \"check or dump "
            "models\")\n"
            "(options-auto decision internal)\n");
  // An internal subsolver reports on the verbose stream only.
  d_out.clear();
  d_err.clear();
  defaults(true).reportChange("sygus-inference", "off", "internal subsolver");
  EXPECT_EQ(d_out.str(), "");
  EXPECT_EQ(d_err.str(),
            "SetDefaults: setting sygus-inference to off due to internal "
            "subsolver\n");
}

TEST_F(SetDefaultsTest, CheckModelsReportsWhatItSwitchesOnInOrder)
{
  user({{"check-models", "true"}, {"output", "options-auto"}});
  defaults().applyFirstPhase(d_opts);
  EXPECT_EQ(d_out.str(),
            "(options-auto produce-models true :reason \"check or dump "
            "models\")\n"
            "(options-auto produce-assignments true :reason "
            "\"checkModels\")\n");
  // A target that already holds is neither written nor reported.
  d_out.clear();
  d_sd->applyFirstPhase(d_opts);
  EXPECT_EQ(d_out.str(), "");
}

TEST_F(SetDefaultsTest, SilentAtVerbosityZeroWithoutTheTag)
{
  user({{"check-models", "true"}});
  complete("QF_UF");
  EXPECT_EQ(get("produce-models"), "true");
  EXPECT_EQ(d_out.str(), "");
  EXPECT_EQ(d_err.str(), "");
}

TEST_F(SetDefaultsTest, ChangesWriteValuesAndKeepTheSetByUserFlags)
{
  // Forced: a user setting is overridden, its flag stays raised.
  user({{"check-models", "true"}, {"produce-models", "false"}});
  // Default-only: a user setting stays.
  user({{"decision", "justification"}, {"simplification", "none"}});
  complete("QF_UF");
  EXPECT_TRUE(d_opts.smt.produceModels);
  EXPECT_TRUE(d_opts.smt.produceModelsWasSetByUser);
  EXPECT_EQ(get("decision"), "justification");
  EXPECT_EQ(get("simplification"), "none");
  // Values written directly are not user settings: defaulting may change
  // them.
  Options direct;
  direct.write_decision().decision = options::DecisionMode::STOPONLY;
  d_opts.copyValues(direct);
  complete("QF_UF");
  EXPECT_EQ(get("decision"), "internal");
  EXPECT_FALSE(d_opts.decision.decisionWasSetByUser);
}

TEST_F(SetDefaultsTest, DisableCheckingClearsChecksAndProofsOnly)
{
  user({{"produce-proofs", "true"},
        {"check-models", "true"},
        {"debug-check-models", "true"},
        {"check-unsat-cores", "true"},
        {"produce-models", "true"}});
  SetDefaults::disableChecking(d_opts);
  expectValues({{"produce-proofs", "false"},
                {"check-models", "false"},
                {"debug-check-models", "false"},
                {"check-unsat-cores", "false"},
                {"check-proofs", "false"},
                {"check-proof-steps", "false"},
                {"proof-log", "false"},
                {"produce-models", "true"}});
  EXPECT_TRUE(d_opts.smt.produceProofsWasSetByUser);
}

TEST_F(SetDefaultsTest, OptionsOfServicesNotBuiltAreRefused)
{
  const Settings refused = {
      {"produce-proofs", "true"},      {"proof-mode", "pp-only"},
      {"check-proofs", "true"},        {"produce-unsat-cores", "true"},
      {"unsat-cores-mode", "assumptions"},
      {"produce-unsat-assumptions", "true"},
      {"check-unsat-cores", "true"},   {"produce-difficulty", "true"},
      {"produce-abducts", "true"},     {"produce-interpolants", "true"},
      {"sygus", "true"},               {"sygus-inference", "try"},
      {"sygus-inst", "true"},          {"model-cores", "simple"},
      {"oracles", "true"},
  };
  for (const auto& [k, v] : refused)
  {
    Options o;
    options::set(o, k, v);
    try
    {
      SetDefaults::refuseUnavailable(o);
      ADD_FAILURE() << k << " was accepted";
    }
    catch (const OptionException& e)
    {
      EXPECT_TRUE(e.getMessage().starts_with("Error in option parsing: --"
                                             + k + " is not available yet"))
          << e.getMessage();
    }
    // By key: only that option is looked at.
    EXPECT_THROW(SetDefaults::refuseUnavailable(o, k), OptionException);
    EXPECT_NO_THROW(SetDefaults::refuseUnavailable(o, "produce-models"));
  }
  // Off values and the defaults pass.
  user({{"produce-proofs", "false"}, {"produce-models", "true"}});
  EXPECT_NO_THROW(SetDefaults::refuseUnavailable(d_opts));
}

TEST_F(SetDefaultsTest, FirstPhaseSwitchesOnWhatFeaturesNeed)
{
  struct Case
  {
    Settings d_set;
    Settings d_expect;
  };
  const Case cases[] = {
      {{{"dump-models", "true"}},
       {{"produce-models", "true"}, {"produce-assignments", "false"}}},
      {{{"debug-check-models", "true"}},
       {{"check-models", "true"}, {"produce-models", "true"}}},
      {{{"produce-unsat-cores", "true"}},
       {{"unsat-cores-mode", "assumptions"},
        {"produce-proofs", "true"},
        {"proof-mode", "pp-only"}}},
      {{{"unsat-cores-mode", "sat-proof"}},
       {{"produce-unsat-cores", "true"},
        {"produce-proofs", "true"},
        {"proof-mode", "sat-proof"}}},
      {{{"dump-proofs", "true"}},
       {{"produce-proofs", "true"},
        {"proof-mode", "full-proof"},
        {"proof-granularity", "theory-rewrite"},
        {"produce-unsat-cores", "true"},
        {"unsat-cores-mode", "sat-proof"}}},
      {{{"produce-proofs", "true"}, {"proof-mode", "pp-only"}},
       {{"proof-mode", "pp-only"}, {"produce-unsat-cores", "false"}}},
      {{{"proof-mode", "full-proof-strict"}, {"cegqi-inf-int", "true"}},
       {{"produce-proofs", "true"},
        {"symmetry-breaker", "false"},
        {"cegqi-midpoint", "true"},
        {"cegqi-inf-int", "false"},
        {"dt-share-sel", "false"}}},
      {{{"produce-proofs", "true"},
        {"proof-format-mode", "alethe"},
        {"proof-granularity", "macro"}},
       {{"proof-granularity", "theory-rewrite"}}},
      {{{"produce-proofs", "true"}, {"proof-granularity", "macro"}},
       {{"proof-granularity", "macro"}}},
      {{{"check-proof-steps", "true"}},
       {{"check-proofs", "true"},
        {"proof-granularity", "dsl-rewrite"},
        {"produce-proofs", "true"}}},
      {{{"produce-difficulty", "true"}},
       {{"produce-proofs", "true"}, {"proof-mode", "pp-only"}}},
      {{{"safe-options", "true"}, {"arrays-exp", "true"}},
       {{"arrays-exp", "false"},
        {"nl-cov", "false"},
        {"symmetry-breaker", "false"},
        {"cegqi-midpoint", "true"}}},
      {{{"safe-options", "true"}, {"produce-proofs", "true"}},
       {{"proof-mode", "full-proof-strict"}}},
      {{{"produce-proofs", "true"}, {"bv-solver", "bitblast"}},
       {{"bv-solver", "bitblast"}}},
      {{{"proof-mode", "full-proof"}}, {{"bv-solver", "bitblast-internal"}}},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    user(c.d_set);
    defaults().applyFirstPhase(d_opts);
    SCOPED_TRACE(c.d_set.front().first);
    expectValues(c.d_expect);
  }
}

TEST_F(SetDefaultsTest, FirstPhaseRefusals)
{
  struct Case
  {
    Settings d_set;
    std::string d_message;
  };
  const Case cases[] = {
      {{{"check-proofs", "true"}, {"global-negate", "true"}},
       "global-negate not supported with proofs or unsat cores"},
      {{{"check-proofs", "true"}, {"deep-restart", "input"}},
       "deep restarts not supported with proofs or unsat cores"},
      {{{"check-proofs", "true"}, {"lemma-inprocess", "light"}},
       "lemma inprocessing not supported with proofs or unsat cores"},
      {{{"check-proofs", "true"}, {"fresh-binders", "true"}},
       "fresh-binders not supported with proofs or unsat cores"},
      {{{"proof-mode", "full-proof"}, {"sygus", "true"}},
       "sygus not supported with proofs or unsat cores"},
      {{{"dump-proofs", "true"}, {"proof-log", "true"}},
       "Cannot use --proof-log due to dump proofs."},
      {{{"safe-options", "true"}, {"nl-cov", "true"}},
       "Cannot use --nl-cov due to safe options."},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    user(c.d_set);
    SetDefaults& sd = defaults();
    EXPECT_EQ(errorOf<FatalOptionException>([&] { sd.applyFirstPhase(d_opts); }),
              kFatal + c.d_message);
  }
  // Nothing was switched on before the proof refusal...
  d_opts.copyValues(Options());
  user({{"check-proofs", "true"}, {"global-negate", "true"}});
  EXPECT_THROW(defaults().applyFirstPhase(d_opts), FatalOptionException);
  EXPECT_EQ(get("produce-proofs"), "false");
  // ...but the safe-options rows before the nl-cov refusal stay applied.
  d_opts.copyValues(Options());
  user({{"safe-options", "true"}, {"nl-cov", "true"}, {"arrays-exp", "true"}});
  EXPECT_THROW(defaults().applyFirstPhase(d_opts), FatalOptionException);
  EXPECT_EQ(get("arrays-exp"), "false");
  // Logging proofs with sygus-inst is a plain option error.
  d_opts.copyValues(Options());
  user({{"proof-log", "true"}, {"sygus-inst", "true"}});
  EXPECT_EQ(errorOf<OptionException>([&] { defaults().applyFirstPhase(d_opts); }),
            "Error in option parsing: Cannot log proofs with sygus-inst");
}

TEST_F(SetDefaultsTest, CadicalGivesWayToMinisatForProofsAndCores)
{
  // CaDiCaL cannot be chosen by name here; a direct write stands for it.
  d_opts.write_prop().satSolver = options::SatSolverMode::CADICAL;
  user({{"produce-difficulty", "true"}, {"output", "options-auto"}});
  defaults().applyFirstPhase(d_opts);
  expectValues({{"produce-proofs", "true"},
                {"proof-mode", "pp-only"},
                {"prop-proof-mode", "sat-external-prove"},
                {"sat-solver", "minisat"}});
  EXPECT_NE(d_out.str().find("(options-auto sat-solver "
                             "options::SatSolverMode::MINISAT :reason "
                             "\"proofs and unsat cores not supported with "
                             "CaDiCaL\")"),
            std::string::npos);
  // The proof test switches the solver first, then refuses.
  d_opts.copyValues(Options());
  d_opts.write_prop().satSolver = options::SatSolverMode::CADICAL;
  user({{"deep-restart", "input"}});
  std::stringstream reason;
  EXPECT_TRUE(defaults().conflictsWithProofs(d_opts, reason));
  EXPECT_EQ(reason.str(), "deep restarts");
  EXPECT_EQ(get("sat-solver"), "minisat");
}

TEST_F(SetDefaultsTest, InternalSubsolversDropSygusInferenceAndDeepRestarts)
{
  user({{"sygus-inference", "on"}, {"deep-restart", "input"}});
  defaults(true).applyFirstPhase(d_opts);
  expectValues({{"sygus-inference", "off"}, {"deep-restart", "none"}});
  // The synthesis test ignores abducts inside internal subsolvers.
  d_opts.copyValues(Options());
  user({{"produce-abducts", "true"}});
  EXPECT_FALSE(defaults(true).isSynthesisInput(d_opts));
  EXPECT_TRUE(defaults(false).isSynthesisInput(d_opts));
}

TEST_F(SetDefaultsTest, LogicIsWidenedWithTheTheoriesItNeeds)
{
  user({{"verbosity", "1"}});
  LogicInfo strings("QF_S");
  defaults().settleLogic(strings, d_opts);
  EXPECT_TRUE(strings.isLocked());
  EXPECT_TRUE(strings.isTheoryEnabled(theory::THEORY_ARITH));
  EXPECT_TRUE(strings.areIntegersUsed());
  EXPECT_TRUE(strings.isLinear());
  EXPECT_TRUE(strings.isTheoryEnabled(theory::THEORY_UF));
  EXPECT_TRUE(strings.isQuantified());
  EXPECT_EQ(get("strings-exp"), "true");
  EXPECT_EQ(d_err.str(),
            "SetDefaults: setting strings-exp to true due to logic including "
            "strings\n"
            "Enabling linear integer arithmetic because strings are enabled\n");

  d_err.clear();
  d_opts.copyValues(Options());
  user({{"verbosity", "1"}});
  LogicInfo arrays("QF_AX");
  defaults().settleLogic(arrays, d_opts);
  EXPECT_TRUE(arrays.isTheoryEnabled(theory::THEORY_UF));
  EXPECT_EQ(d_err.str(), "Enabling UF because QF_AX requires it.\n");

  LogicInfo lia("QF_LIA");
  d_opts.copyValues(Options());
  user({{"solve-int-as-bv", "8"}});
  defaults().settleLogic(lia, d_opts);
  EXPECT_TRUE(lia.isTheoryEnabled(theory::THEORY_BV));
  EXPECT_FALSE(lia.isTheoryEnabled(theory::THEORY_ARITH));
}

TEST_F(SetDefaultsTest, EagerBitBlastingAgainstModelsAndIncrementalSolving)
{
  const std::string modelsMessage =
      "Eager bit-blasting currently does not support model generation for "
      "the combination of bit-vectors with arrays or uinterpreted "
      "functions. Try --bitblast=lazy.";
  user({{"bitblast", "eager"}, {"produce-models", "true"}});
  LogicInfo abv("QF_ABV");
  EXPECT_EQ(errorOf<FatalOptionException>(
                [&] { defaults().settleLogic(abv, d_opts); }),
            kFatal + modelsMessage);
  // Neither set by the client: bit-blasting becomes lazy.
  d_opts.copyValues(Options());
  d_opts.write_bv().bitblast = options::BitblastMode::EAGER;
  d_opts.write_smt().produceModels = true;
  defaults().settleLogic(abv, d_opts);
  EXPECT_EQ(get("bitblast"), "lazy");
  EXPECT_EQ(get("ackermann"), "false");
  // Without incremental solving on pure bit-vectors: Ackermannisation.
  d_opts.copyValues(Options());
  user({{"bitblast", "eager"}, {"incremental", "false"}});
  LogicInfo bv("QF_BV");
  defaults().settleLogic(bv, d_opts);
  EXPECT_EQ(get("ackermann"), "true");
  // Incremental solving on a quantified bit-vector logic is refused.
  d_opts.copyValues(Options());
  user({{"bitblast", "eager"}});
  LogicInfo qbv("BV");
  EXPECT_EQ(errorOf<FatalOptionException>(
                [&] { defaults().settleLogic(qbv, d_opts); }),
            kFatal
                + "Eager bit-blasting is only support in incremental mode if "
                  "the logic is quantifier-free bit-vectors");
}

TEST_F(SetDefaultsTest, LogicPhaseRefusalsAndSygusInstantiation)
{
  struct Case
  {
    std::string d_logic;
    Settings d_set;
    std::string d_message;
  };
  const Case cases[] = {
      {"QF_UF",
       {{"ackermann", "true"}, {"produce-models", "true"}},
       "Ackermannization currently does not support model generation."},
      {"UF", {{"ackermann", "true"}}, "ackermann not supported in quantified logics."},
      {"UFLIA", {{"nl-rlv", "always"}}, "--nl-rlv not supported in quantified logics."},
      {"QF_BV",
       {{"solve-bv-as-int", "sum"}, {"bool-to-bv", "ite"}},
       "solving bitvectors as integers is incompatible with --bool-to-bv."},
      {"QF_UF",
       {{"sygus-inst", "true"}, {"sygus", "true"}},
       "SyGuS instantiation quantifiers module cannot be enabled for SyGuS "
       "inputs."},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    user(c.d_set);
    LogicInfo logic(c.d_logic);
    SetDefaults& sd = defaults();
    EXPECT_EQ(errorOf<FatalOptionException>(
                  [&] { sd.settleLogic(logic, d_opts); }),
              kFatal + c.d_message);
  }
  // Quantified non-linear integer arithmetic would get sygus instantiation
  // without incremental solving; synthesis is not available yet, so it
  // stays off and a verbose line says so.
  d_opts.copyValues(Options());
  LogicInfo nia("NIA");
  defaults().settleLogic(nia, d_opts);
  EXPECT_EQ(get("sygus-inst"), "false");
  // The logic gained UF for non-linear arithmetic.
  EXPECT_TRUE(nia.isTheoryEnabled(theory::THEORY_UF));
  user({{"incremental", "false"}, {"verbosity", "1"}});
  LogicInfo nia2("NIA");
  d_err.clear();
  defaults().settleLogic(nia2, d_opts);
  EXPECT_EQ(get("sygus-inst"), "false");
  EXPECT_NE(d_err.str().find("leaving sygus-inst off"), std::string::npos);
}

TEST_F(SetDefaultsTest, LastPhaseDefaultsByLogic)
{
  struct Case
  {
    std::string d_logic;
    Settings d_set;
    Settings d_expect;
  };
  const Case cases[] = {
      {"QF_AUFBV",
       {{"incremental", "false"}},
       {{"unconstrained-simp", "true"},
        {"simp-with-care", "true"},
        {"repeat-simp", "true"}}},
      {"QF_AUFBV",
       {{"incremental", "false"}, {"produce-models", "true"}},
       {{"unconstrained-simp", "false"}}},
      {"QF_SAT", {}, {{"simplification", "none"}}},
      {"QF_UF", {}, {{"simplification", "batch"}, {"symmetry-breaker", "false"}}},
      {"QF_UF", {{"incremental", "false"}}, {{"symmetry-breaker", "true"}}},
      {"QF_SAT",
       {{"produce-unsat-cores", "true"}},
       {{"simplification", "batch"}}},
      {"QF_UF", {{"produce-assertions", "false"}}, {{"produce-assertions", "true"}}},
      {"QF_IDL",
       {},
       {{"heuristic-pivots", "-1"},
        {"pivot-threshold", "16"},
        {"standard-effort-variable-order-pivots", "200"},
        {"arith-rewrite-equalities", "true"},
        {"nl-ext-tplanes-interleave", "true"}}},
      {"QF_LRA", {}, {{"heuristic-pivots", "0"}, {"pivot-threshold", "2"}}},
      {"QF_LIA", {}, {{"heuristic-pivots", "5"}}},
      {"QF_UFLIA",
       {},
       {{"heuristic-pivots", "5"},
        {"pivot-threshold", "2"},
        {"standard-effort-variable-order-pivots", "-1"},
        {"theoryof-mode", "term"}}},
      {"QF_NRA", {}, {{"nl-ext", "light"}, {"nl-cov", "true"}}},
      {"QF_UFNRA", {}, {{"nl-ext", "light"}}},
      {"QF_NIA", {}, {{"nl-cov", "false"}}},
      {"QF_UF", {{"check-models", "true"}}, {{"arrays-optimize-linear", "false"}}},
      {"QF_UF", {{"ee-mode", "central"}}, {{"arith-eq-solver", "true"}}},
      {"QF_UF", {}, {{"nl-rlv-assert-bounds", "true"}}},
      {"UF", {}, {{"nl-rlv-assert-bounds", "false"}}},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    user(c.d_set);
    SCOPED_TRACE(c.d_logic);
    complete(c.d_logic);
    expectValues(c.d_expect);
  }
}

TEST_F(SetDefaultsTest, ComputedValuesAreReportedAsNumbers)
{
  user({{"incremental", "false"}, {"output", "options-auto"}});
  complete("QF_AUFBV");
  EXPECT_NE(d_out.str().find("(options-auto unconstrained-simp 1 :reason "
                             "\"logic and options\")"),
            std::string::npos);
  d_out.clear();
  d_opts.copyValues(Options());
  user({{"output", "options-auto"}});
  complete("QF_UF");
  EXPECT_NE(d_out.str().find("(options-auto symmetry-breaker 0 :reason "
                             "\"logic and options\")"),
            std::string::npos);
}

TEST_F(SetDefaultsTest, ModelsNeverRunWithVariableElimination)
{
  // Models on: the SAT simplification keeps its variables.
  user({{"produce-models", "true"}});
  complete("QF_UF");
  EXPECT_EQ(get("minisat-simplification"), "clause-elim");
  d_opts.copyValues(Options());
  user({{"check-models", "true"}});
  complete("QF_UF");
  EXPECT_EQ(get("minisat-simplification"), "clause-elim");
  // Models off on a basic logic: full simplification stays.
  d_opts.copyValues(Options());
  complete("QF_UF");
  EXPECT_EQ(get("minisat-simplification"), "all");
  // A client that asks for both is refused, whichever model option it set.
  d_opts.copyValues(Options());
  user({{"produce-models", "true"}, {"minisat-simplification", "all"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] { complete("QF_UF"); }),
            kFatal + "Cannot use minisat-simplification with model generation.");
  d_opts.copyValues(Options());
  user({{"check-models", "true"}, {"minisat-simplification", "all"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] { complete("QF_UF"); }),
            kFatal
                + "Cannot use minisat-simplification with model generation "
                  "(check-models).");
  // produce-models and produce-assignments were not the client's: off.
  EXPECT_EQ(get("produce-models"), "false");
  EXPECT_EQ(get("produce-assignments"), "false");
}

TEST_F(SetDefaultsTest, ModelConflictsSwitchOffOrRefuse)
{
  user({{"incremental", "false"}, {"sort-inference", "true"}});
  d_opts.write_smt().produceModels = true;
  complete("QF_UF");
  EXPECT_EQ(get("produce-models"), "false");
  d_opts.copyValues(Options());
  user({{"incremental", "false"},
        {"sort-inference", "true"},
        {"produce-models", "true"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] { complete("QF_UF"); }),
            kFatal + "Cannot use sort-inference with model generation.");
}

TEST_F(SetDefaultsTest, IncrementalSolvingChecks)
{
  user({{"unconstrained-simp", "true"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] { complete("QF_UF"); }),
            kFatal
                + "unconstrained simplification not supported with "
                  "incremental solving. ");
  // Not the client's: switched off with a notice.
  d_opts.copyValues(Options());
  d_opts.write_smt().unconstrainedSimp = true;
  user({{"output", "options-auto"}, {"sort-inference", "true"}});
  complete("QF_UF");
  expectValues({{"unconstrained-simp", "false"}, {"sort-inference", "false"}});
  EXPECT_NE(d_out.str().find("(options-auto unconstrained-simp false :reason "
                             "\"incremental solving\")"),
            std::string::npos);
  // Eager bit-blasting outside pure bit-vectors, with its suggestion.
  d_opts.copyValues(Options());
  user({{"bitblast", "eager"}});
  std::stringstream reason, suggest;
  EXPECT_TRUE(defaults().conflictsWithIncremental(LogicInfo("QF_ABV"), d_opts,
                                                  reason, suggest));
  EXPECT_EQ(reason.str(), "eager bit-blasting in non-QF_BV logic");
  EXPECT_EQ(suggest.str(), "Try --bitblast=lazy.");
  std::stringstream r2, s2;
  EXPECT_FALSE(defaults().conflictsWithIncremental(LogicInfo("QF_BV"), d_opts,
                                                   r2, s2));
}

TEST_F(SetDefaultsTest, UnsatCoreChecks)
{
  user({{"ite-simp", "true"}});
  std::stringstream reason;
  EXPECT_TRUE(defaults().conflictsWithUnsatCores(d_opts, reason));
  EXPECT_EQ(reason.str(), "ITE simp");
  // Switched off what it could before refusing.
  d_opts.copyValues(Options());
  d_opts.write_smt().deepRestart = options::DeepRestartMode::INPUT;
  user({{"learned-rewrite", "true"}});
  std::stringstream r2;
  EXPECT_TRUE(defaults().conflictsWithUnsatCores(d_opts, r2));
  EXPECT_EQ(r2.str(), "learned rewrites");
  EXPECT_EQ(get("deep-restart"), "none");
}

TEST_F(SetDefaultsTest, EagerBitBlastingOnlyCombinesWithUf)
{
  user({{"bitblast", "eager"}, {"incremental", "false"}});
  EXPECT_NO_THROW(defaults().applyLastPhase(LogicInfo("QF_UFBV"), d_opts));
  EXPECT_EQ(errorOf<FatalOptionException>(
                [&] { defaults().applyLastPhase(LogicInfo("QF_ABV"), d_opts); }),
            kFatal
                + "Eager bit-blasting does not currently support theory "
                  "combination with any theory other than UF. ");
}

TEST_F(SetDefaultsTest, OwnerOfUninterpretedSorts)
{
  const std::pair<const char*, theory::TheoryId> cases[] = {
      {"QF_UF", theory::THEORY_UF},
      {"QF_AX", theory::THEORY_ARRAYS},
      {"QF_AUFLIA", theory::THEORY_ARRAYS},
      {"AUFLIA", theory::THEORY_UF},
      {"HO_AUFLIA", theory::THEORY_UF},
  };
  for (const auto& [logic, owner] : cases)
  {
    d_opts.copyValues(Options());
    complete(logic);
    EXPECT_EQ(d_env->getUninterpretedSortOwner(), owner) << logic;
  }
  d_opts.copyValues(Options());
  user({{"finite-model-find", "true"}});
  complete("QF_AX");
  EXPECT_EQ(d_env->getUninterpretedSortOwner(), theory::THEORY_UF);
}

TEST_F(SetDefaultsTest, DecisionModeByLogic)
{
  const std::pair<const char*, const char*> cases[] = {
      {"ALL", "justification"},     {"QF_BV", "justification"},
      {"QF_ABV", "justification"},  {"QF_UFBV", "justification"},
      {"QF_AUFLIA", "stoponly"},    {"QF_LRA", "stoponly"},
      {"QF_UF", "internal"},        {"QF_LIA", "internal"},
      {"QF_IDL", "internal"},       {"QF_NRA", "internal"},
      {"QF_AX", "internal"},        {"QF_SLIA", "justification"},
      {"UFLIA", "justification"},
  };
  for (const auto& [logic, mode] : cases)
  {
    d_opts.copyValues(Options());
    defaults().chooseDecisionMode(LogicInfo(logic), d_opts);
    EXPECT_EQ(get("decision"), mode) << logic;
  }
  // Synthesis inputs use the SAT solver's own heuristics...
  d_opts.copyValues(Options());
  user({{"sygus", "true"}});
  defaults().chooseDecisionMode(LogicInfo("QF_BV"), d_opts);
  EXPECT_EQ(get("decision"), "internal");
  // ...but abducts inside an internal subsolver do not count as synthesis.
  d_opts.copyValues(Options());
  user({{"produce-abducts", "true"}});
  defaults(true).chooseDecisionMode(LogicInfo("QF_BV"), d_opts);
  EXPECT_EQ(get("decision"), "justification");
  // A client's choice stands.
  d_opts.copyValues(Options());
  user({{"decision-mode", "stoponly"}});
  defaults().chooseDecisionMode(LogicInfo("QF_BV"), d_opts);
  EXPECT_EQ(get("decision"), "stoponly");
}

TEST_F(SetDefaultsTest, QuantifierDefaults)
{
  struct Case
  {
    std::string d_logic;
    Settings d_set;
    Settings d_expect;
  };
  const Case cases[] = {
      {"UFDT",
       {{"finite-model-find", "true"}},
       {{"quant-dsplit", "default"},
        {"e-matching", "false"},
        {"inst-when", "full-last-call"}}},
      {"UF", {{"finite-model-find", "true"}}, {{"quant-dsplit", "none"}}},
      {"UFDT",
       {{"finite-model-find", "true"}, {"e-matching", "true"}},
       {{"inst-when", "last-call"}}},
      {"LIA",
       {},
       {{"cegqi", "true"},
        {"cbqi", "false"},
        {"inst-no-entail", "false"},
        {"inst-when", "last-call"}}},
      {"BV", {}, {{"cegqi", "true"}, {"cegqi-full", "true"}}},
      {"UF", {}, {{"cegqi", "false"}}},
      {"UF", {{"cegqi-all", "true"}}, {{"cegqi", "true"}}},
      {"UF",
       {{"conjecture-gen-per-round", "0"}, {"conjecture-gen", "true"}},
       {{"conjecture-gen", "false"}}},
      {"UF", {{"fmf-fun", "true"}}, {{"finite-model-find", "true"}}},
      {"UF", {{"quant-ind", "true"}}, {{"dt-stc-ind", "true"}, {"ite-lift-quant", "all"}, {"purify-triggers", "true"}}},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    user(c.d_set);
    SCOPED_TRACE(c.d_logic);
    defaults().applyQuantifierDefaults(LogicInfo(c.d_logic), d_opts);
    expectValues(c.d_expect);
  }
}

TEST_F(SetDefaultsTest, SynthesisDefaults)
{
  user({{"sygus", "true"}, {"incremental", "false"}});
  defaults().applyQuantifierDefaults(LogicInfo("LIA"), d_opts);
  expectValues({{"sygus-si", "use"},
                {"cegqi-full", "true"},
                {"miniscope-quant", "off"},
                {"cegqi-midpoint", "true"},
                {"cegqi-bv", "false"},
                {"sygus-pbe", "true"}});
  // Abducts: filtered solutions, and single invocation switched on then off.
  d_opts.copyValues(Options());
  user({{"produce-abducts", "true"},
        {"incremental", "false"},
        {"output", "options-auto"}});
  d_out.clear();
  defaults().applyQuantifierDefaults(LogicInfo("LIA"), d_opts);
  expectValues({{"sygus-filter-sol", "strong"},
                {"sygus-si", "none"},
                {"sygus", "true"},
                {"sygus-pbe", "false"}});
  std::string out = d_out.str();
  size_t use = out.find("(options-auto sygus-si use :reason \"sygus\")");
  size_t none =
      out.find("(options-auto sygus-si none :reason \"basic sygus\")");
  EXPECT_NE(use, std::string::npos);
  EXPECT_NE(none, std::string::npos);
  EXPECT_LT(use, none);
  // A conversion or global negation rules synthesis out.
  d_opts.copyValues(Options());
  user({{"sygus", "true"}, {"global-negate", "true"}, {"incremental", "false"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] {
              defaults().applyQuantifierDefaults(LogicInfo("LIA"), d_opts);
            }),
            kFatal + "global negate not supported in sygus.");
  d_opts.copyValues(Options());
  user({{"sygus", "true"}, {"solve-int-as-bv", "4"}});
  EXPECT_EQ(errorOf<FatalOptionException>([&] {
              defaults().applyQuantifierDefaults(LogicInfo("LIA"), d_opts);
            }),
            kFatal + "solveIntAsBV not supported in sygus.");
}

}  // namespace
}  // namespace quzo::internal::test
