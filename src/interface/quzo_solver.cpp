/*
 * Solver: the object and its small queries, logic, options and
 * information, plug-ins and user levels, assertions and checks, values and
 * models.
 */
#include "interface/quzo_solver.h"

#include <algorithm>
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "interface/plugin_internal.h"
#include "interface/solver_checks.h"
#include "options/option_exception.h"
#include "options/option_info.h"
#include "options/options.h"
#include "options/options_by_name.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"
#include "support/configuration.h"
#include "theory/logic_info.h"
#include "util/random.h"

namespace quzo
{

using internal::Node;
using internal::TypeNode;
using internal::smt::SmtMode;

/* ---- The object ---- */

Solver::Solver(TermManager& tm, std::unique_ptr<internal::Options>&& opts)
    : d_initialOptions(std::move(opts)), d_tm(tm)
{
  /* Internal failures of construction leave as interface exceptions, like
   * those of every other operation; members built so far are released. */
  QUZO_API_TRY_CATCH_BEGIN;
  // The engine works on the calling thread's node manager, which must be
  // the one of tm.
  QUZO_API_CHECK_THREAD(&tm, "term manager");
  d_slv = std::make_unique<internal::SolverEngine>(d_initialOptions.get());
  d_rng = std::make_unique<internal::Random>(d_slv->getOptions().driver.seed);
  QUZO_API_TRY_CATCH_END;
}

Solver::Solver(TermManager& tm)
    : Solver(tm, std::make_unique<internal::Options>())
{
}

Solver::Solver()
    : Solver(TermManager::currentTM(), std::make_unique<internal::Options>())
{
}

Solver::~Solver()
{
  d_rng.reset();
  d_slv.reset();
  d_initialOptions.reset();
}

void Solver::rebuild()
{
  auto opts = std::make_unique<internal::Options>();
  opts->copyValues(*d_initialOptions);
  Solver fresh(d_tm, std::move(opts));
  // The fresh solver takes the old parts and releases them as it goes.
  std::swap(d_initialOptions, fresh.d_initialOptions);
  std::swap(d_slv, fresh.d_slv);
  std::swap(d_rng, fresh.d_rng);
}

bool Solver::owns(const TermManager* tm) const
{
  return internal::nodeManagerOf(tm) == d_tm.getNodeManager();
}

Term Solver::wrap(const Node& n) const
{
  return Term(&d_tm, n);
}

Sort Solver::wrap(const TypeNode& t) const
{
  return Sort(&d_tm, t);
}

TermManager& Solver::getTermManager() const
{
  return d_tm;
}

Statistics Solver::getStatistics() const
{
  return Statistics(d_slv->getStatisticsRegistry());
}

void Solver::printStatisticsSafe(int fd) const
{
  d_slv->printStatisticsSafe(fd);
}

std::string Solver::getVersion() const
{
  QUZO_SOLVER_ENTRY;
  return internal::Configuration::getVersionString();
  QUZO_SOLVER_EXIT;
}

DriverOptions Solver::getDriverOptions() const
{
  return DriverOptions(*this);
}

DriverOptions::DriverOptions(const Solver& solver) : d_solver(solver) {}

std::istream& DriverOptions::in() const
{
  return d_solver.d_slv->getOptions().base.in;
}

std::ostream& DriverOptions::err() const
{
  return d_solver.d_slv->getOptions().base.err;
}

std::ostream& DriverOptions::out() const
{
  return d_solver.d_slv->getOptions().base.out;
}

bool Solver::isOutputOn(const std::string& tag) const
{
  try
  {
    return d_slv->getEnv().isOutputOn(tag);
  }
  catch (const internal::OptionHelpException& e)
  {
    /* "help" lists the tags; the library never ends its host process. */
    throw QUZOApiOptionException(e.getMessage());
  }
  catch (const internal::Exception&)
  {
    throw QUZOApiException("invalid output tag " + tag);
  }
}

std::ostream& Solver::getOutput(const std::string& tag) const
{
  try
  {
    return d_slv->getEnv().output(tag);
  }
  catch (const internal::OptionHelpException& e)
  {
    throw QUZOApiOptionException(e.getMessage());
  }
  catch (const internal::Exception&)
  {
    throw QUZOApiException("invalid output tag " + tag);
  }
}

/* ---- Logic, options and information ---- */

void Solver::setLogic(const std::string& logic) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(!d_slv->isLogicSet())
      << "invalid call to 'setLogic', logic is already set";
  QUZO_API_CHECK(!d_slv->isFullyInited())
      << "invalid call to 'setLogic', solver is already fully initialized";
  internal::LogicInfo info(logic);
  d_slv->setLogic(info);
  QUZO_SOLVER_EXIT;
}

std::string Solver::getLogic() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->isLogicSet())
      << "invalid call to 'getLogic', logic has not yet been set";
  return d_slv->getUserLogicInfo().getLogicString();
  QUZO_SOLVER_EXIT;
}

bool Solver::isLogicSet() const
{
  QUZO_SOLVER_ENTRY;
  return d_slv->isLogicSet();
  QUZO_SOLVER_EXIT;
}

void Solver::setOption(const std::string& option,
                       const std::string& value) const
{
  QUZO_SOLVER_ENTRY;
  std::vector<std::string> names = internal::options::getNames();
  QUZO_API_UNSUPPORTED_CHECK(
      option.find("command-verbosity") != std::string::npos ||
      std::binary_search(names.begin(), names.end(), option))
      << "unrecognized option: " << option << '.';
  static const char* const s_alwaysSettable[] = {
      "diagnostic-output-channel",   "print-success", "regular-output-channel",
      "reproducible-resource-limit", "verbosity",     "tlimit-per"};
  bool always =
      std::find(std::begin(s_alwaysSettable), std::end(s_alwaysSettable),
                option) != std::end(s_alwaysSettable);
  QUZO_API_CHECK(always || !d_slv->isFullyInited())
      << "invalid call to 'setOption' for option '" << option
      << "', solver is already fully initialized";
  d_slv->setOption(option, value, true);
  QUZO_SOLVER_EXIT;
}

std::string Solver::getOption(const std::string& option) const
{
  QUZO_SOLVER_ENTRY;
  try
  {
    return d_slv->getOption(option);
  }
  catch (const internal::OptionException& e)
  {
    throw QUZOApiUnsupportedException(e.getMessage());
  }
  QUZO_SOLVER_EXIT;
}

std::vector<std::string> Solver::getOptionNames() const
{
  QUZO_SOLVER_ENTRY;
  return internal::options::getNames();
  QUZO_SOLVER_EXIT;
}

OptionInfo Solver::getOptionInfo(const std::string& option) const
{
  QUZO_SOLVER_ENTRY;
  internal::options::OptionInfo info =
      internal::options::getInfo(d_slv->getOptions(), option);
  QUZO_API_CHECK(!info.name.empty())
      << "Querying invalid or unknown option " << option;
  using Category = internal::options::OptionInfo::Category;
  OptionInfo res;
  res.name = std::move(info.name);
  res.aliases = std::move(info.aliases);
  res.setByUser = info.setByUser;
  res.isExpert = info.category == Category::EXPERT;
  res.isRegular = info.category == Category::REGULAR;
  res.valueInfo = std::move(info.valueInfo);
  return res;
  QUZO_SOLVER_EXIT;
}

void Solver::setInfo(const std::string& keyword, const std::string& value) const
{
  QUZO_SOLVER_ENTRY;
  static const char* const s_keywords[] = {
      "source", "category", "difficulty",      "filename", "license",
      "name",   "notes",    "smt-lib-version", "status"};
  QUZO_API_UNSUPPORTED_CHECK(std::find(std::begin(s_keywords),
                                       std::end(s_keywords),
                                       keyword) != std::end(s_keywords))
      << "unrecognized keyword: " << keyword
      << ", expected 'source', 'category', 'difficulty', 'filename', "
         "'license', 'name', 'notes', 'smt-lib-version' or 'status'";
  QUZO_API_RECOVERABLE_CHECK(keyword != "smt-lib-version" || value == "2" ||
                             value == "2.0" || value == "2.5" || value == "2.6")
      << "invalid argument '" << value
      << "' for 'value', expected '2.0', '2.5', '2.6'";
  QUZO_API_CHECK(keyword != "status" || value == "sat" || value == "unsat" ||
                 value == "unknown")
      << "invalid argument '" << value
      << "' for 'value', expected 'sat', 'unsat' or 'unknown'";
  if (keyword == "filename")
  {
    /* A reset by the parser rebuilds the solver from these options. */
    d_initialOptions->write_driver().filename = value;
  }
  d_slv->setInfo(keyword, value);
  QUZO_SOLVER_EXIT;
}

std::string Solver::getInfo(const std::string& flag) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_UNSUPPORTED_CHECK(d_slv->isValidGetInfoFlag(flag))
      << "unrecognized flag: " << flag << '.';
  return d_slv->getInfo(flag);
  QUZO_SOLVER_EXIT;
}

/* ---- Plug-ins, user levels and reset ---- */

void Solver::addPlugin(Plugin& p)
{
  QUZO_SOLVER_ENTRY;
  d_slv->addPlugin(p.d_pExtToInt.get());
  QUZO_SOLVER_EXIT;
}

void Solver::push(uint32_t nscopes) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot push when not solving incrementally (use --incremental)";
  for (uint32_t i = 0; i < nscopes; ++i) d_slv->push();
  QUZO_SOLVER_EXIT;
}

void Solver::pop(uint32_t nscopes) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot pop when not solving incrementally (use --incremental)";
  QUZO_API_CHECK(static_cast<uint64_t>(nscopes) <= d_slv->getNumUserLevels())
      << "cannot pop beyond first pushed context";
  for (uint32_t i = 0; i < nscopes; ++i) d_slv->pop();
  QUZO_SOLVER_EXIT;
}

void Solver::resetAssertions() const
{
  QUZO_SOLVER_ENTRY;
  d_slv->resetAssertions();
  QUZO_SOLVER_EXIT;
}

/* ---- Assertions, checks and simplification ---- */

void Solver::ensureWellFormedTerm(const Term& t) const
{
  if (!d_slv->getOptions().expr.wfChecking) return;
  QUZO_API_CHECK(d_slv->isWellFormedTerm(*t.d_node))
      << "cannot process term " << *t.d_node << " with free variables\n";
}

void Solver::ensureWellFormedTerms(const std::vector<Term>& ts) const
{
  if (!d_slv->getOptions().expr.wfChecking) return;
  for (const Term& t : ts) ensureWellFormedTerm(t);
}

void Solver::checkIncremental() const
{
  QUZO_API_CHECK(!d_slv->isQueryMade() || d_slv->getOptions().base.incremental)
      << "cannot make multiple queries unless incremental solving is "
         "enabled (try --incremental)";
}

/** The Boolean check of a single term argument. */
#define QUZO_SOLVER_CHECK_BOOLEAN(t)                   \
  QUZO_API_CHECK((t).d_node->getType() ==              \
                 d_tm.getNodeManager()->booleanType()) \
      << "Expected term with sort " << d_tm.getBooleanSort()

Result Solver::checkSat() const
{
  QUZO_SOLVER_ENTRY;
  checkIncremental();
  return Result(d_slv->checkSat());
  QUZO_SOLVER_EXIT;
}

Result Solver::checkSatAssuming(const Term& assumption) const
{
  QUZO_SOLVER_ENTRY;
  checkIncremental();
  QUZO_SOLVER_CHECK_TERM(assumption, "assumption");
  QUZO_SOLVER_CHECK_BOOLEAN(assumption);
  ensureWellFormedTerm(assumption);
  return Result(d_slv->checkSat(*assumption.d_node));
  QUZO_SOLVER_EXIT;
}

Result Solver::checkSatAssuming(const std::vector<Term>& assumptions) const
{
  QUZO_SOLVER_ENTRY;
  if (!assumptions.empty()) checkIncremental();
  for (size_t i = 0; i < assumptions.size(); ++i)
  {
    const Term& a = assumptions[i];
    QUZO_SOLVER_CHECK_TERM_ELEM(a, "assumptions", i);
    QUZO_API_CHECK(a.d_node->getType() == d_tm.getNodeManager()->booleanType())
        << "Expected term with sort " << d_tm.getBooleanSort() << " at index "
        << i << " in assumptions";
  }
  ensureWellFormedTerms(assumptions);
  return Result(d_slv->checkSat(Term::termVectorToNodes(assumptions)));
  QUZO_SOLVER_EXIT;
}

void Solver::assertFormula(const Term& term) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(term, "term");
  QUZO_SOLVER_CHECK_BOOLEAN(term);
  ensureWellFormedTerm(term);
  d_slv->assertFormula(*term.d_node);
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getAssertions() const
{
  QUZO_SOLVER_ENTRY;
  return Term::nodeVectorToTerms(&d_tm, d_slv->getAssertions());
  QUZO_SOLVER_EXIT;
}

Term Solver::simplify(const Term& term, bool applySubs)
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(term, "term");
  return wrap(d_slv->simplify(*term.d_node, applySubs));
  QUZO_SOLVER_EXIT;
}

/* ---- Values and models ---- */

/**
 * The two state checks of the model queries: models must be produced
 * (class Cls1) and the last check must have answered sat or unknown
 * (recoverable), with the messages of the operation.
 */
#define QUZO_SOLVER_CHECK_MODEL_STATE(Check1, what, msgMode)           \
  Check1(d_slv->getOptions().smt.produceModels)                        \
      << "cannot " << what                                             \
      << " unless model generation is enabled (try --produce-models)"; \
  QUZO_API_RECOVERABLE_CHECK(d_slv->isSmtModeSat()) << msgMode

/** Recoverable checks of a term's sort before its value is asked. */
#define QUZO_SOLVER_CHECK_VALUE_SORT(t)                                     \
  do                                                                        \
  {                                                                         \
    TypeNode vt = (t).d_node->getType();                                    \
    QUZO_API_RECOVERABLE_CHECK(vt.isFirstClass())                           \
        << "cannot get value of a term that is not first class.";           \
    QUZO_API_RECOVERABLE_CHECK(!vt.isDatatype() || vt.isWellFounded())      \
        << "cannot get value of a term of non-well-founded datatype sort."; \
  } while (0)

Term Solver::getValueHelper(const Term& term) const
{
  bool shadowed = false;
  QUZO_API_RECOVERABLE_CHECK(
      !internal::expr::hasFreeOrShadowedVar(*term.d_node, shadowed))
      << "cannot get value of term containing "
      << (shadowed ? "shadowed" : "free") << " variables";
  return wrap(d_slv->getValue(*term.d_node));
}

Term Solver::getValue(const Term& term) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_RECOVERABLE_CHECK, "get value",
                                "cannot get value unless after a SAT or "
                                "UNKNOWN response.");
  QUZO_SOLVER_CHECK_TERM(term, "term");
  QUZO_SOLVER_CHECK_VALUE_SORT(term);
  ensureWellFormedTerm(term);
  return getValueHelper(term);
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getValue(const std::vector<Term>& terms) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_RECOVERABLE_CHECK, "get value",
                                "cannot get value unless after a SAT or "
                                "UNKNOWN response.");
  for (size_t i = 0; i < terms.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_NOT_NULL(terms[i], "term", "terms", i);
    QUZO_SOLVER_CHECK_VALUE_SORT(terms[i]);
  }
  for (size_t i = 0; i < terms.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_EXPECTED(owns(terms[i].d_tm), "term", "terms", i)
        << "a term associated with the term manager of this solver";
  }
  ensureWellFormedTerms(terms);
  std::vector<Term> res;
  for (const Term& t : terms) res.push_back(getValueHelper(t));
  return res;
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getModelDomainElements(const Sort& s) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_RECOVERABLE_CHECK,
                                "get domain elements",
                                "cannot get domain elements unless after a "
                                "SAT or UNKNOWN response.");
  QUZO_SOLVER_CHECK_SORT(s, "s");
  QUZO_API_RECOVERABLE_CHECK(s.isUninterpretedSort())
      << "expected an uninterpreted sort as argument to "
         "getModelDomainElements.";
  return Term::nodeVectorToTerms(&d_tm,
                                 d_slv->getModelDomainElements(*s.d_type));
  QUZO_SOLVER_EXIT;
}

bool Solver::isModelCoreSymbol(const Term& v) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_RECOVERABLE_CHECK,
                                "check if model core symbol",
                                "cannot check if model core symbol unless "
                                "after a SAT or UNKNOWN response.");
  QUZO_SOLVER_CHECK_TERM(v, "v");
  QUZO_API_RECOVERABLE_CHECK(v.getKindHelper() == Kind::CONSTANT)
      << "expected a free constant as argument to isModelCoreSymbol.";
  return d_slv->isModelCoreSymbol(*v.d_node);
  QUZO_SOLVER_EXIT;
}

std::string Solver::getModel(const std::vector<Sort>& sorts,
                             const std::vector<Term>& vars) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_RECOVERABLE_CHECK, "get model",
                                "cannot get model unless after a SAT or "
                                "UNKNOWN response.");
  for (size_t i = 0; i < sorts.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_NOT_NULL(sorts[i], "sorts", "sorts", i);
    QUZO_API_ELEM_CHECK_EXPECTED(owns(sorts[i].d_tm), "sort", "sorts", i)
        << "a sort associated with the term manager of this solver";
  }
  for (const Sort& s : sorts)
  {
    QUZO_API_RECOVERABLE_CHECK(s.isUninterpretedSort())
        << "expected an uninterpreted sort as argument to getModel.";
  }
  for (size_t i = 0; i < vars.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(vars[i], "vars", i);
  }
  for (const Term& v : vars)
  {
    QUZO_API_RECOVERABLE_CHECK(v.getKindHelper() == Kind::CONSTANT)
        << "expected a free constant as argument to getModel.";
  }
  return d_slv->getModel(Sort::sortVectorToTypeNodes(sorts),
                         Term::termVectorToNodes(vars));
  QUZO_SOLVER_EXIT;
}

void Solver::blockModel(modes::BlockModelsMode mode) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(mode, "mode", "BlockModelsMode");
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_CHECK, "get value",
                                "can only block model after SAT or UNKNOWN "
                                "response.");
  d_slv->blockModel(mode);
  QUZO_SOLVER_EXIT;
}

void Solver::blockModelValues(const std::vector<Term>& terms) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_CHECK, "get value",
                                "can only block model values after SAT or "
                                "UNKNOWN response.");
  QUZO_API_SIZE_CHECK_EXPECTED(!terms.empty(), "terms")
      << "a non-empty set of terms";
  for (size_t i = 0; i < terms.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(terms[i], "terms", i);
  }
  ensureWellFormedTerms(terms);
  d_slv->blockModelValues(Term::termVectorToNodes(terms));
  QUZO_SOLVER_EXIT;
}

Term Solver::getValueSepHeap() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(
      d_slv->getLogicInfo().isTheoryEnabled(internal::theory::THEORY_SEP))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_CHECK, "get separation heap term",
                                "can only get separtion heap term after SAT "
                                "or UNKNOWN response.");
  return wrap(d_slv->getSepHeapExpr());
  QUZO_SOLVER_EXIT;
}

Term Solver::getValueSepNil() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(
      d_slv->getLogicInfo().isTheoryEnabled(internal::theory::THEORY_SEP))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  QUZO_SOLVER_CHECK_MODEL_STATE(QUZO_API_CHECK, "get separation nil term",
                                "can only get separtion nil term after SAT "
                                "or UNKNOWN response.");
  return wrap(d_slv->getSepNilExpr());
  QUZO_SOLVER_EXIT;
}

std::string Solver::getInstantiations() const
{
  QUZO_SOLVER_ENTRY;
  SmtMode m = d_slv->getSmtMode();
  QUZO_API_RECOVERABLE_CHECK(m == SmtMode::UNSAT || m == SmtMode::SAT ||
                             m == SmtMode::SAT_UNKNOWN)
      << "cannot get instantiations unless after a UNSAT, SAT or UNKNOWN "
         "response.";
  std::stringstream ss;
  d_slv->printInstantiations(ss);
  return ss.str();
  QUZO_SOLVER_EXIT;
}

}  // namespace quzo
