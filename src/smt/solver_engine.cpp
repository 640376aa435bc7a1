/*
 * The solver engine: construction, initialisation and teardown, the call
 * bracket, check-sat, assertions and user levels, and the commands of
 * logic, options, information and limits.
 */
#include "smt/solver_engine.h"

#include <cctype>
#include <ctime>
#include <iostream>
#include <ostream>
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/option_exception.h"
#include "options/option_info.h"
#include "options/options.h"
#include "options/options_by_name.h"
#include "prop/prop_engine.h"
#include "smt/assertions.h"
#include "smt/check_models.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/info_sexpr.h"
#include "smt/preprocessor.h"
#include "smt/quant_elim_solver.h"
#include "smt/resource_out_listener.h"
#include "smt/set_defaults.h"
#include "smt/smt_driver_deep_restarts.h"
#include "smt/smt_driver_single_call.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine_state.h"
#include "smt/solver_engine_statistics.h"
#include "smt/sygus_solver.h"
#include "support/check.h"
#include "support/configuration.h"
#include "support/exception.h"
#include "support/output.h"
#include "util/random.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal
{

/* ---------------------------------------------------------------------- */
/* Construction, initialisation and teardown                              */
/* ---------------------------------------------------------------------- */

SolverEngine::SolverEngine(const Options* optr)
    : d_env(std::make_unique<Env>(NodeManager::currentNodeManager(), optr)),
      d_state(std::make_unique<smt::SolverEngineState>(*d_env)),
      d_routListener(std::make_unique<smt::ResourceOutListener>(*this))
{
  d_env->getResourceManager()->registerListener(d_routListener.get());
  d_stats = std::make_unique<smt::SolverEngineStatistics>(
      d_env->getStatisticsRegistry(), "smt::SolverEngine::");
  d_smtSolver = std::make_unique<smt::SmtSolver>(*d_env, *d_stats);
  d_ctxManager = std::make_unique<smt::ContextManager>(*d_env, *d_state);
  d_sygusSolver = std::make_unique<smt::SygusSolver>(*d_env, *d_smtSolver);
  d_quantElimSolver = std::make_unique<smt::QuantElimSolver>(
      *d_env, *d_smtSolver, d_ctxManager.get());
}

SolverEngine::~SolverEngine()
{
  try
  {
    d_ctxManager->shutdown();
    d_env->shutdown();
    d_ctxManager->cleanup();
    d_smtSolver->getPreprocessor()->cleanup();
    d_quantElimSolver.reset();
    d_sygusSolver.reset();
    d_smtDriver.reset();
    d_smtSolver.reset();
    d_stats.reset();
    d_routListener.reset();
    // Every component that keeps the environment goes before it, the model
    // checker and the context manager included.
    d_checkModels.reset();
    d_ctxManager.reset();
    d_state.reset();
    d_env.reset();
  }
  catch (const Exception& e)
  {
    std::ostream& out = d_env ? d_env->warning() : std::cerr;
    out << "quzo threw an exception during cleanup." << std::endl
        << e << std::endl;
  }
}

void SolverEngine::finishInit()
{
  if (d_state->isFullyInited()) return;
  if (!d_userLogic.isLocked())
  {
    // No logic was set: the default logic (everything) is in force.
    d_env->d_logic = d_userLogic;
    setLogicInternal();
  }
  Random::getRandom().setSeed(d_env->d_options.driver.seed);
  smt::SetDefaults::refuseUnavailable(d_env->d_options);
  smt::SetDefaults sd(*d_env, d_isInternalSubsolver);
  sd.completeOptions(d_env->d_logic, d_env->d_options);
  const Options& opts = d_env->getOptions();
  if ((d_env->isOutputOn(options::OutputTag::DRIM_DB)
       || d_env->isOutputOn(options::OutputTag::DRIM_DB_EXPERT))
      && (!opts.smt.produceProofs
          || opts.proof.proofGranularity
                 != options::ProofGranularityMode::DSL_REWRITE))
  {
    Warning() << "WARNING: -o drim-db requires --produce-proofs and "
                 "--proof-granularity=dsl-rewrite"
              << std::endl;
  }
  d_env->finishInit(nullptr);
  d_smtSolver->finishInit();
  if (opts.smt.deepRestart != options::DeepRestartMode::NONE)
  {
    d_smtDriver = std::make_unique<smt::SmtDriverDeepRestarts>(
        *d_env, *d_smtSolver, d_ctxManager.get());
  }
  else
  {
    d_smtDriver = std::make_unique<smt::SmtDriverSingleCall>(
        *d_env, *d_smtSolver, d_ctxManager.get());
  }
  d_ctxManager->setup(d_smtDriver.get());
  if (opts.smt.checkModels)
  {
    d_checkModels = std::make_unique<smt::CheckModels>(*d_env);
  }
  AlwaysAssert(d_smtSolver->getPropEngine()->getAssertionLevel() == 0)
      << "The PropEngine has pushed but the SolverEngine hasn't finished "
         "initializing!";
  d_state->markFinishInit();
}

void SolverEngine::shutdown()
{
  d_ctxManager->shutdown();
  d_env->shutdown();
}

void SolverEngine::beginCall(bool needsRLlimit, bool keepsModel)
{
  finishInit();
  if (d_ctxManager->isCheckStatePending()) keepModelOfCheck(keepsModel);
  d_ctxManager->doPendingPops();
  if (needsRLlimit) d_env->getResourceManager()->beginCall();
}

void SolverEngine::endCall() { d_env->getResourceManager()->endCall(); }

void SolverEngine::addPlugin(Plugin* p)
{
  if (d_state->isFullyInited())
  {
    throw ModalException(
        "Cannot add plugin after the solver has been fully initialized.");
  }
  d_env->addPlugin(p);
}

const Options& SolverEngine::options() const { return d_env->getOptions(); }

bool SolverEngine::isFullyInited() const { return d_state->isFullyInited(); }

bool SolverEngine::isQueryMade() const { return d_state->isQueryMade(); }

smt::SmtMode SolverEngine::getSmtMode() const { return d_state->getMode(); }

bool SolverEngine::isSmtModeSat() const
{
  smt::SmtMode m = d_state->getMode();
  return m == smt::SmtMode::SAT || m == smt::SmtMode::SAT_UNKNOWN;
}

Result SolverEngine::getStatusOfLastCommand() const
{
  return d_state->getStatus();
}

/* ---------------------------------------------------------------------- */
/* Check-sat                                                              */
/* ---------------------------------------------------------------------- */

Result SolverEngine::checkSat() { return checkSat(std::vector<Node>()); }

Result SolverEngine::checkSat(const Node& assumption)
{
  std::vector<Node> assumptions;
  if (!assumption.isNull()) assumptions.push_back(assumption);
  return checkSat(assumptions);
}

Result SolverEngine::checkSat(const std::vector<Node>& assumptions)
{
  /* Without incremental solving a check after a query is refused, and the
   * model of that query stays. */
  beginCall(true, !options().base.incremental);
  CallScope call{*this};
  return checkSatInternal(assumptions);
}

Result SolverEngine::checkSatInternal(const std::vector<Node>& assumptions)
{
  if (Configuration::isAssertionBuild())
  {
    ensureWellFormedTerms(assumptions, "checkSat");
  }
  d_state->notifyCheckSat();
  d_modelLost = false;
  Result r = d_smtDriver->checkSat(assumptions);
  d_state->notifyCheckSatResult(r);
  const Options& opts = options();
  if (opts.smt.checkModels && r.getStatus() == Result::SAT)
  {
    checkModel(true);
  }
  if (opts.smt.checkProofs && r.getStatus() == Result::UNSAT)
  {
    checkProof();
  }
  if (opts.smt.checkUnsatCores && r.getStatus() == Result::UNSAT)
  {
    ScopedStatisticTimer timer(d_stats->d_checkUnsatCoreTime);
    checkUnsatCore();
  }
  if (opts.base.statsEveryQuery) printStatisticsDiff();
  return Result(r.getStatus(), r.getUnknownExplanation(),
                opts.driver.filename);
}

/* ---------------------------------------------------------------------- */
/* Assertions, declarations and user levels                               */
/* ---------------------------------------------------------------------- */

void SolverEngine::assertFormula(const Node& formula)
{
  beginCall();
  if (Configuration::isAssertionBuild())
  {
    ensureWellFormedTerm(formula, "assertFormula");
  }
  d_smtSolver->getAssertions().assertFormula(formula);
}

void SolverEngine::assertFormulaInternal(const Node& formula)
{
  d_smtSolver->getAssertions().assertFormula(formula);
}

void SolverEngine::declareConst(const Node&) { d_state->notifyDeclaration(); }

void SolverEngine::declareSort(const TypeNode&)
{
  d_state->notifyDeclaration();
}

void SolverEngine::defineFunction(Node func, Node formula, bool global)
{
  beginCall();
  Node def = func.eqNode(formula);
  d_smtSolver->getAssertions().addDefineFunDefinition(def, global);
}

void SolverEngine::push()
{
  beginCall();
  d_smtDriver->refreshAssertions();
  d_ctxManager->userPush();
}

void SolverEngine::pop()
{
  beginCall();
  d_ctxManager->userPop();
  d_smtSolver->getPreprocessor()->clearLearnedLiterals();
}

void SolverEngine::resetAssertions()
{
  if (!d_state->isFullyInited()) return;
  d_ctxManager->notifyResetAssertions();
  d_smtSolver->resetAssertions();
}

void SolverEngine::interrupt()
{
  if (!d_state->isFullyInited()) return;
  d_smtSolver->interrupt();
}

uint64_t SolverEngine::getNumUserLevels() const
{
  return d_ctxManager->getNumUserLevels();
}

bool SolverEngine::getSepHeapTypes(TypeNode& locType,
                                   TypeNode& dataType) const
{
  if (!d_env->hasSepHeap()) return false;
  locType = d_env->getSepLocType();
  dataType = d_env->getSepDataType();
  return true;
}

bool SolverEngine::isWellFormedTerm(const Node& n) const
{
  return !expr::hasFreeVar(n);
}

void SolverEngine::ensureWellFormedTerm(const Node& n,
                                        const std::string&) const
{
  if (!Configuration::isAssertionBuild()) return;
  std::unordered_set<Node> fvs;
  expr::collectFreeVariables(n, fvs);
  if (fvs.empty()) return;
  // The set is unordered: print the variables in a fixed order.
  std::vector<Node> vars(fvs.begin(), fvs.end());
  std::sort(vars.begin(), vars.end());
  std::stringstream ss;
  ss << "Cannot process term " << n << " with free variables: [";
  for (size_t i = 0; i < vars.size(); ++i)
  {
    ss << (i > 0 ? ", " : "") << vars[i];
  }
  ss << "]" << std::endl;
  throw ModalException(ss.str());
}

void SolverEngine::ensureWellFormedTerms(const std::vector<Node>& ns,
                                         const std::string& src) const
{
  if (!Configuration::isAssertionBuild()) return;
  for (const Node& n : ns) ensureWellFormedTerm(n, src);
}

/* ---------------------------------------------------------------------- */
/* Logic, options, information and limits                                 */
/* ---------------------------------------------------------------------- */

void SolverEngine::setLogic(const LogicInfo& logic)
{
  if (d_state->isFullyInited())
  {
    throw ModalException(
        "Cannot set logic in SolverEngine after the engine has finished "
        "initializing.");
  }
  d_env->d_logic = logic;
  d_userLogic = logic;
  d_userLogicSet = true;
  setLogicInternal();
}

void SolverEngine::setLogic(const std::string& name)
{
  LogicInfo logic;
  try
  {
    logic = LogicInfo(name);
  }
  catch (const Exception& e)
  {
    // The logic parser's message, as a logic error.
    throw LogicException(e.getMessage());
  }
  setLogic(logic);
}

void SolverEngine::setLogicInternal()
{
  d_env->d_logic.lock();
  d_userLogic.lock();
}

const LogicInfo& SolverEngine::getLogicInfo() const
{
  return d_env->getLogicInfo();
}

LogicInfo SolverEngine::getUserLogicInfo() const
{
  LogicInfo copy = d_userLogic;
  copy.lock();
  return copy;
}

namespace
{
/** The sentence that suggests leaving out an option set to its value. */
std::string currentValueNote(const std::string& key, const std::string& value)
{
  return " The value for " + key + " is already its current value (" + value
         + "). Omitting this option may avoid this exception.";
}
}  // namespace

void SolverEngine::setOption(const std::string& key, const std::string& value,
                             bool fromUser)
{
  Options& opts = d_env->d_options;
  if (fromUser && opts.base.safeOptions)
  {
    if (key == "trace")
    {
      throw FatalOptionException("cannot use trace messages with safe-options");
    }
    using Category = options::OptionInfo::Category;
    Category cat = options::getInfo(opts, key).category;
    if (cat == Category::EXPERT)
    {
      std::string msg = "expert option " + key
                        + " cannot be set when safe-options is true.";
      if (options::get(opts, key) == value)
      {
        msg += currentValueNote(key, value);
      }
      throw FatalOptionException(msg);
    }
    if (cat == Category::REGULAR)
    {
      if (d_safeOptsSetRegularOption)
      {
        std::string msg = "cannot set two regular options ("
                          + d_safeOptsRegularOption + " and " + key
                          + ") when safe-options is true.";
        if (d_safeOptsSetRegularOptionToDefault)
        {
          msg += currentValueNote(d_safeOptsRegularOption,
                                  d_safeOptsRegularOptionValue);
        }
        if (options::get(opts, key) == value)
        {
          msg += currentValueNote(key, value);
        }
        throw FatalOptionException(msg);
      }
      d_safeOptsSetRegularOption = true;
      d_safeOptsRegularOption = key;
      d_safeOptsRegularOptionValue = value;
      d_safeOptsSetRegularOptionToDefault = options::get(opts, key) == value;
    }
  }
  // An option of a service that is not built is tried on a copy first, so
  // that a refusal leaves the options as they were.
  std::string name = options::getInfo(opts, key).name;
  if (smt::SetDefaults::enablesUnavailableService(name))
  {
    Options trial;
    trial.copyValues(opts);
    options::set(trial, key, value);
    smt::SetDefaults::refuseUnavailable(trial, name);
  }
  options::set(opts, key, value);
}

std::string SolverEngine::getOption(const std::string& key) const
{
  return options::get(d_env->getOptions(), key);
}

const Options& SolverEngine::getOptions() const { return d_env->getOptions(); }

Options& SolverEngine::getOptions() { return d_env->d_options; }

void SolverEngine::setInfo(const std::string& key, const std::string& value)
{
  Options& opts = d_env->d_options;
  if (key == "filename")
  {
    opts.write_driver().filename = value;
    d_env->getStatisticsRegistry()
        .registerString("driver::filename", true) = value;
  }
  else if (key == "smt-lib-version")
  {
    if (opts.base.langWasSetByUser) return;
    if (value != "2" && value != "2.6")
    {
      d_env->warning() << "SMT-LIB version " << value
                       << " unsupported, defaulting to language (and "
                          "semantics of) SMT-LIB 2.6\n";
    }
    opts.write_base().lang = Language::LANG_SMTLIB_V2_6;
    if (!opts.printer.outputLangWasSetByUser)
    {
      setOption("output-language", "smtlib2.6", false);
      opts.write_printer().outputLangWasSetByUser = false;
    }
  }
  else if (key == "status")
  {
    d_state->notifyExpectedStatus(value);
  }
}

bool SolverEngine::isValidGetInfoFlag(const std::string& key) const
{
  static const char* const kFlags[] = {
      "all-statistics", "error-behavior", "filename",
      "name",           "version",        "authors",
      "status",         "time",           "reason-unknown",
      "assertion-stack-levels",           "all-options"};
  for (const char* f : kFlags)
  {
    if (key == f) return true;
  }
  return false;
}

std::string SolverEngine::getInfo(const std::string& key) const
{
  if (key == "all-statistics")
  {
    const StatisticsRegistry& reg = d_env->getStatisticsRegistry();
    return infoToSExpr(reg.begin(), reg.end());
  }
  if (key == "error-behavior") return "immediate-exit";
  if (key == "filename") return options().driver.filename;
  if (key == "name") return infoToSExpr(Configuration::getName());
  if (key == "version") return infoToSExpr(Configuration::getVersionString());
  if (key == "authors")
  {
    return infoToSExpr("the " + Configuration::getName() + " authors");
  }
  if (key == "status")
  {
    switch (d_state->getStatus().getStatus())
    {
      case Result::SAT: return "sat";
      case Result::UNSAT: return "unsat";
      case Result::NONE:
      case Result::UNKNOWN: return "unknown";
    }
    return "unknown";
  }
  if (key == "time") return std::to_string(std::clock());
  if (key == "reason-unknown")
  {
    Result status = d_state->getStatus();
    if (status.getStatus() != Result::UNKNOWN)
    {
      throw RecoverableModalException(
          "Can't get-info :reason-unknown when the last result wasn't "
          "unknown!");
    }
    std::string name = toString(status.getUnknownExplanation());
    for (char& c : name)
    {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
  }
  if (key == "assertion-stack-levels")
  {
    uint64_t levels = getNumUserLevels();
    AlwaysAssert(levels <= UINT32_MAX);
    return std::to_string(levels);
  }
  if (key == "all-options")
  {
    std::vector<std::vector<std::string>> pairs;
    for (const std::string& name : options::getNames())
    {
      try
      {
        pairs.push_back({name, options::get(options(), name)});
      }
      catch (const OptionException&)
      {
        // Options without a value of their own (output, trace, ...).
      }
    }
    return infoToSExpr(pairs);
  }
  // The interface checks keys first; an unknown one is refused, not fatal.
  throw ModalException("Unrecognized get-info key: " + key);
}

void SolverEngine::setResourceLimit(uint64_t amount, bool cumulative)
{
  if (cumulative)
  {
    d_env->d_options.write_base().rlimit = amount;
  }
  else
  {
    d_env->d_options.write_base().rlimitPer = amount;
  }
}

void SolverEngine::setTimeLimit(uint64_t milliseconds)
{
  d_env->d_options.write_base().tlimitPer = milliseconds;
}

uint64_t SolverEngine::getResourceUsage() const
{
  return d_env->getResourceManager()->getResourceUsage();
}

uint64_t SolverEngine::getTimeUsage() const
{
  return d_env->getResourceManager()->getTimeUsage();
}

uint64_t SolverEngine::getResourceRemaining() const
{
  return d_env->getResourceManager()->getResourceRemaining();
}

void SolverEngine::printStatisticsSafe(int fd) const
{
  d_env->getStatisticsRegistry().printSafe(fd);
}

void SolverEngine::printStatisticsDiff() const
{
  StatisticsRegistry& sr = d_env->getStatisticsRegistry();
  sr.printDiff(d_env->getOptions().base.err.getStream());
  sr.storeSnapshot();
}

StatisticsRegistry& SolverEngine::getStatisticsRegistry()
{
  return d_env->getStatisticsRegistry();
}

ResourceManager* SolverEngine::getResourceManager() const
{
  return d_env->getResourceManager();
}

std::vector<Node> SolverEngine::getLearnedLiterals(modes::LearnedLitType t)
{
  // Before initialisation there is no propositional engine: nothing learned.
  prop::PropEngine* pe = d_smtSolver->getPropEngine();
  return pe == nullptr ? std::vector<Node>() : pe->getLearnedLiterals(t);
}

}  // namespace quzo::internal
