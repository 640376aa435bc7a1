/*
 * The solver engine's queries: values and models; unsat cores, proofs,
 * synthesis, abduction, interpolation and quantifier elimination (which
 * refuse while those services are not built); function definitions, pools,
 * oracles and the separation-logic heap; simplification, assertion lists
 * and instantiation reports.
 */
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_converter.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "expr/type_checking_exception.h"
#include "interface/quzo_types.h"
#include "options/io_utils.h"
#include "options/options.h"
#include "proof/unsat_core.h"
#include "smt/assertions.h"
#include "smt/check_models.h"
#include "smt/env.h"
#include "smt/expand_definitions.h"
#include "smt/model.h"
#include "smt/model_blocker.h"
#include "smt/preprocessor.h"
#include "smt/quant_elim_solver.h"
#include "smt/set_defaults.h"
#include "smt/smt_driver.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"
#include "smt/solver_engine_statistics.h"
#include "smt/sygus_solver.h"
#include "support/exception.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/rewriter.h"
#include "theory/smt_engine_subsolver.h"
#include "theory/theory_engine.h"
#include "theory/theory_model.h"
#include "theory/trust_substitution_map.h"
#include "util/resource_manager.h"

namespace quzo::internal
{

namespace
{

/** Raised by a command whose service is not built yet. */
[[noreturn]] void notAvailable(const std::string& what)
{
  throw Exception(what + " not available yet");
}

/** Switches the resource manager's limit checking off for its lifetime. */
class LimitsOff
{
 public:
  explicit LimitsOff(ResourceManager* rm) : d_rm(rm) { d_rm->setEnabled(false); }
  ~LimitsOff() { d_rm->setEnabled(true); }
  LimitsOff(const LimitsOff&) = delete;
  LimitsOff& operator=(const LimitsOff&) = delete;

 private:
  ResourceManager* d_rm;
};

/**
 * Replaces each application of a lambda by the lambda's body over the
 * arguments, without rewriting anything else. After the top-level
 * substitutions, the applications of defined functions are such terms.
 */
class LambdaApplicationUnfolder : public NodeConverter
{
 public:
  using NodeConverter::NodeConverter;

 protected:
  Node postConvert(Node n) override
  {
    if (n.getKind() != kind::APPLY_UF
        || n.getOperator().getKind() != kind::LAMBDA)
    {
      return n;
    }
    Node lambda = n.getOperator();
    // Both lists have the same length: the application is well typed.
    return lambda[1].substitute(lambda[0].begin(), lambda[0].end(),
                                n.begin());
  }
};

/**
 * n with its applications of lambdas unfolded, also those that unfolding
 * brings in (a body that applies another definition).
 */
Node unfoldLambdaApplications(NodeManager* nm, Node n)
{
  for (;;)
  {
    LambdaApplicationUnfolder unfolder(nm);
    Node next = unfolder.convert(n);
    if (next == n) return n;
    n = next;
  }
}

}  // namespace

/* ---------------------------------------------------------------------- */
/* Values and models                                                      */
/* ---------------------------------------------------------------------- */

theory::TheoryModel* SolverEngine::getAvailableModel(const char* c) const
{
  const Options& opts = options();
  if (!opts.theory.assignFunctionValues)
  {
    throw RecoverableModalException(std::string("Cannot ") + c
                                    + " when --assign-function-values is "
                                      "false.");
  }
  if (!isSmtModeSat())
  {
    throw RecoverableModalException(
        std::string("Cannot ") + c
        + " unless immediately preceded by SAT or UNKNOWN response.");
  }
  if (!opts.smt.produceModels)
  {
    throw ModalException(std::string("Cannot ") + c
                         + " when produce-models options is off.");
  }
  if (d_modelLost)
  {
    throw RecoverableModalException(
        std::string("Cannot ") + c
        + " since the model of the last check was not kept: a command that "
          "changes the assertions came before it was built.");
  }
  theory::TheoryEngine* te = d_smtSolver->getTheoryEngine();
  theory::TheoryModel* m = nullptr;
  /* A check that was cut short (time, resources, interruption) left a
   * partial search: its model is the one built during the check, if any,
   * never one built from that search afterwards. */
  if (hasBuildableModel() || te->isModelBuilt())
  {
    LimitsOff limitsOff(d_env->getResourceManager());
    m = te->getBuiltModel();
  }
  if (m == nullptr)
  {
    throw RecoverableModalException(
        std::string("Cannot ") + c
        + " since model is not available. Perhaps the most recent call to "
          "check-sat was interrupted?");
  }
  // Model cores (option model-cores) are refused at initialisation, so the
  // model never needs one here.
  return m;
}

bool SolverEngine::hasBuildableModel() const
{
  switch (getSmtMode())
  {
    case smt::SmtMode::SAT: return true;
    case smt::SmtMode::SAT_UNKNOWN:
      switch (d_state->getStatus().getUnknownExplanation())
      {
        case UnknownExplanation::TIMEOUT:
        case UnknownExplanation::RESOURCEOUT:
        case UnknownExplanation::MEMOUT:
        case UnknownExplanation::INTERRUPTED: return false;
        default: return true;
      }
    default: return false;
  }
}

void SolverEngine::keepModelOfCheck(bool build)
{
  /* The post-solve step resets the SAT solver's trail and the pending pops
   * close the scope of a check with assumptions: both take away the state
   * that the model of the last check is built from, and the model is built
   * lazily. A model built from what is left would not be the check's: a
   * command that only reads builds it now; after any other command a model
   * not built by now is lost, and the model queries refuse. */
  if (!hasBuildableModel() || !options().smt.produceModels) return;
  theory::TheoryEngine* te = d_smtSolver->getTheoryEngine();
  if (!build && !te->isModelBuilt())
  {
    d_modelLost = true;
    return;
  }
  LimitsOff limitsOff(d_env->getResourceManager());
  theory::TheoryModel* m = nullptr;
  try
  {
    m = te->getBuiltModel();
  }
  catch (const Exception&)
  {
  }
  /* The pops also take away the substitutions that the check's assumptions
   * added: the model keeps those it was built with. A failed build is
   * recorded by the model manager, and the queries report it. */
  if (m != nullptr) m->keepSubstitutions();
}

Node SolverEngine::getValue(const Node& t) const
{
  ensureWellFormedTerm(t, "get value");
  Node n = d_smtSolver->getPreprocessor()->applySubstitutions(t);
  std::unordered_map<Node, Node> cache;
  smt::ExpandDefs expand(*d_env);
  n = expand.expandDefinitions(n, cache);
  if (!n.getType().isFunction())
  {
    n = d_env->getRewriter()->rewrite(n);
  }
  theory::TheoryModel* m = getAvailableModel("get-value");
  Node r = m->getValue(n);
  if (!m->isModelValue(r))
  {
    d_env->warning() << "Could not evaluate " << r << " in getValue."
                     << std::endl;
  }
  if (options().smt.abstractValues && r.getType().isArray())
  {
    Node a = d_env->getNodeManager()->getSkolemManager()->mkInternalSkolem(
        InternalSkolemId::ABSTRACT_VALUE, r.getType(), {r});
    theory::TrustSubstitutionMap* tls = d_env->getTopLevelSubstitutions();
    if (!tls->get().hasSubstitution(r)) tls->addSubstitution(r, a);
    return a;
  }
  return r;
}

std::vector<Node> SolverEngine::getValues(const std::vector<Node>& ts) const
{
  std::vector<Node> values;
  values.reserve(ts.size());
  for (const Node& t : ts) values.push_back(getValue(t));
  return values;
}

std::string SolverEngine::getModel(const std::vector<TypeNode>& declaredSorts,
                                   const std::vector<Node>& declaredFuns)
{
  theory::TheoryModel* tm = getAvailableModel("get model");
  smt::Model m(getSmtMode() == smt::SmtMode::SAT, options().driver.filename);
  for (const TypeNode& tn : declaredSorts)
  {
    m.addDeclaredSort(tn, getModelDomainElements(tn));
  }
  for (const Node& f : declaredFuns)
  {
    if (options().smt.modelCores != options::ModelCoresMode::NONE
        && !tm->isModelCoreSymbol(f))
    {
      continue;
    }
    m.addDeclaredTerm(f, tm->getValue(f));
  }
  TypeNode locT, dataT;
  if (getSepHeapTypes(locT, dataT))
  {
    std::pair<Node, Node> heap = getSepHeapAndNilExpr();
    m.setHeapModel(heap.first, heap.second);
  }
  std::stringstream ss;
  ss << m;
  return ss.str();
}

std::vector<Node> SolverEngine::getModelDomainElements(TypeNode tn) const
{
  theory::TheoryModel* m = getAvailableModel("getModelDomainElements");
  return m->getDomainElements(tn);
}

bool SolverEngine::isModelCoreSymbol(Node v)
{
  if (options().smt.modelCores == options::ModelCoresMode::NONE) return true;
  theory::TheoryModel* m = getAvailableModel("isModelCoreSymbol");
  return m->isModelCoreSymbol(v);
}

std::pair<Node, Node> SolverEngine::getSepHeapAndNilExpr()
{
  if (!getLogicInfo().isTheoryEnabled(theory::THEORY_SEP))
  {
    throw RecoverableModalException(
        "Cannot obtain separation logic expressions if not using the "
        "separation logic theory.");
  }
  theory::TheoryModel* m =
      getAvailableModel("get separation logic heap and nil");
  Node heap, nil;
  if (!m->getSepHeap(heap, nil))
  {
    throw RecoverableModalException(
        "Failed to obtain heap/nil expressions from theory model.");
  }
  return {heap, nil};
}

Node SolverEngine::getSepHeapExpr() { return getSepHeapAndNilExpr().first; }

Node SolverEngine::getSepNilExpr() { return getSepHeapAndNilExpr().second; }

void SolverEngine::checkModel(bool hardFailure)
{
  const context::CDList<Node>& al =
      d_smtSolver->getAssertions().getAssertionList();
  ScopedStatisticTimer timer(d_stats->d_checkModelTime);
  d_env->verbose(1) << "SolverEngine::checkModel(): generating model"
                    << std::endl;
  theory::TheoryModel* m = getAvailableModel("check model");
  if (options().smt.debugCheckModels)
  {
    d_smtSolver->getTheoryEngine()->checkTheoryAssertionsWithModel(
        hardFailure);
  }
  // The model checker exists when check-models was on at initialisation;
  // a client may also ask for a check without it.
  if (d_checkModels == nullptr)
  {
    d_checkModels = std::make_unique<smt::CheckModels>(*d_env);
  }
  d_checkModels->checkModel(m, al, hardFailure);
}

void SolverEngine::blockModel(modes::BlockModelsMode mode)
{
  blockModelInternal(mode, {}, "block model");
}

void SolverEngine::blockModelValues(const std::vector<Node>& exprs)
{
  ensureWellFormedTerms(exprs, "block model values");
  blockModelInternal(modes::BlockModelsMode::VALUES, exprs,
                     "block model values");
}

void SolverEngine::blockModelInternal(modes::BlockModelsMode mode,
                                      const std::vector<Node>& exprs,
                                      const char* c)
{
  theory::TheoryModel* m = getAvailableModel(c);
  beginCall();
  std::vector<Node> assertions = getAssertionsInternal();
  d_smtSolver->getPreprocessor()->applySubstitutions(assertions);
  // Defined functions are transparent: the blocker sees the literals of
  // their bodies, as it would had the bodies been asserted, and not an
  // application that it would have to take as one atom.
  for (Node& a : assertions)
  {
    a = unfoldLambdaApplications(d_env->getNodeManager(), a);
  }
  smt::ModelBlocker blocker(*d_env);
  Node b = blocker.makeBlocker(assertions, m, mode, exprs);
  beginCall();
  d_smtSolver->getAssertions().assertFormula(b);
}

/* ---------------------------------------------------------------------- */
/* Unsat cores and proofs                                                 */
/* ---------------------------------------------------------------------- */

UnsatCore SolverEngine::getUnsatCoreInternal(bool)
{
  if (!options().smt.produceUnsatCores)
  {
    throw ModalException(
        "Cannot get an unsat core when produce-unsat-cores or produce-proofs "
        "option is off.");
  }
  if (getSmtMode() != smt::SmtMode::UNSAT)
  {
    throw RecoverableModalException(
        "Cannot get an unsat core unless immediately preceded by UNSAT "
        "response.");
  }
  notAvailable("unsat cores are");
}

UnsatCore SolverEngine::getUnsatCore() { return getUnsatCoreInternal(false); }

std::vector<Node> SolverEngine::getUnsatAssumptions()
{
  if (!options().smt.produceUnsatAssumptions)
  {
    throw ModalException(
        "Cannot get unsat assumptions when produce-unsat-assumptions option "
        "is off.");
  }
  if (getSmtMode() != smt::SmtMode::UNSAT)
  {
    throw RecoverableModalException(
        "Cannot get unsat assumptions unless immediately preceded by UNSAT.");
  }
  UnsatCore core = getUnsatCoreInternal(true);
  std::unordered_set<Node> inCore(core.begin(), core.end());
  std::vector<Node> result;
  for (const Node& a : d_smtSolver->getAssertions().getAssumptions())
  {
    if (inCore.count(a) > 0) result.push_back(a);
  }
  return result;
}

std::vector<Node> SolverEngine::getUnsatCoreLemmas()
{
  finishInit();
  if (!options().smt.produceUnsatCores)
  {
    throw ModalException(
        "Cannot get lemmas used to derive unsat when produce-unsat-cores is "
        "off.");
  }
  if (getSmtMode() != smt::SmtMode::UNSAT)
  {
    throw RecoverableModalException(
        "Cannot get lemmas used to derive unsat unless immediately preceded "
        "by UNSAT response.");
  }
  notAvailable("unsat cores are");
}

void SolverEngine::checkUnsatCore()
{
  d_env->verbose(1) << "SolverEngine::checkUnsatCore(): generating unsat core"
                    << std::endl;
  UnsatCore core = getUnsatCoreInternal(true);
  std::unique_ptr<SolverEngine> coreChecker;
  theory::initializeSubsolverFromEnv(coreChecker, *d_env, false, 0);
  smt::SetDefaults::disableChecking(coreChecker->getOptions());
  d_env->verbose(1) << "SolverEngine::checkUnsatCore(): pushing core assertions"
                    << std::endl;
  theory::addAssertionsToSubsolver(
      *coreChecker, core.getCore(),
      d_smtSolver->getAssertions().getCurrentAssertionListDefinitions(), {});
  Result r = coreChecker->checkSat();
  d_env->verbose(1) << "SolverEngine::checkUnsatCore(): result is " << r
                    << std::endl;
  if (r.getStatus() == Result::UNKNOWN)
  {
    d_env->warning() << "SolverEngine::checkUnsatCore(): could not check "
                        "core result unknown."
                     << std::endl;
  }
  else if (r.getStatus() == Result::SAT)
  {
    // A wrong core is an internal fault that an input can reach: it is
    // reported to the caller instead of ending the process.
    throw Exception(
        "Internal error detected SolverEngine::checkUnsatCore(): produced "
        "core was satisfiable.");
  }
}

std::pair<Result, std::vector<Node>> SolverEngine::getTimeoutCore(
    const std::vector<Node>&)
{
  beginCall(true);
  CallScope call{*this};
  d_smtDriver->refreshAssertions();
  notAvailable("timeout cores are");
}

void SolverEngine::getDifficultyMap(std::map<Node, Node>&)
{
  beginCall(false, true);
  if (!options().smt.produceDifficulty)
  {
    throw ModalException(
        "Cannot get difficulty when difficulty option is off.");
  }
  notAvailable("difficulty estimates are");
}

std::vector<std::shared_ptr<ProofNode>> SolverEngine::getProof(
    modes::ProofComponent)
{
  if (!options().smt.produceProofs)
  {
    throw ModalException("Cannot get a proof when proof option is off.");
  }
  notAvailable("proofs are");
}

std::shared_ptr<ProofNode> SolverEngine::getAvailableSatProof()
{
  if (getSmtMode() != smt::SmtMode::UNSAT)
  {
    throw RecoverableModalException(
        "Cannot get proof unless immediately preceded by UNSAT response.");
  }
  notAvailable("proofs are");
}

void SolverEngine::checkProof() { notAvailable("proofs are"); }

void SolverEngine::printProof(std::ostream&, std::shared_ptr<ProofNode>,
                              modes::ProofFormat,
                              const std::map<Node, std::string>&)
{
  notAvailable("proofs are");
}

void SolverEngine::proofToString(std::ostream&, std::shared_ptr<ProofNode>)
{
  notAvailable("proofs are");
}

/* ---------------------------------------------------------------------- */
/* Synthesis, abduction, interpolation, quantifier elimination            */
/* ---------------------------------------------------------------------- */

void SolverEngine::declareSygusVar(Node var)
{
  beginCall();
  d_sygusSolver->declareSygusVar(var);
}

void SolverEngine::declareSynthFun(Node func, TypeNode sygusType, bool isInv,
                                   const std::vector<Node>& vars)
{
  beginCall();
  d_sygusSolver->declareSynthFun(func, sygusType, isInv, vars);
}

void SolverEngine::declareSynthFun(Node func, bool isInv,
                                   const std::vector<Node>& vars)
{
  declareSynthFun(func, TypeNode::null(), isInv, vars);
}

void SolverEngine::assertSygusConstraint(Node n, bool isAssume)
{
  beginCall();
  d_sygusSolver->assertSygusConstraint(n, isAssume);
}

std::vector<Node> SolverEngine::getSygusConstraints()
{
  beginCall(false, true);
  return d_sygusSolver->getSygusConstraints();
}

std::vector<Node> SolverEngine::getSygusAssumptions()
{
  beginCall(false, true);
  return d_sygusSolver->getSygusAssumptions();
}

void SolverEngine::assertSygusInvConstraint(Node inv, Node pre, Node trans,
                                            Node post)
{
  beginCall();
  d_sygusSolver->assertSygusInvConstraint(inv, pre, trans, post);
}

SynthResult SolverEngine::checkSynth(bool isNext)
{
  beginCall();
  if (isNext && getSmtMode() != smt::SmtMode::SYNTH)
  {
    throw RecoverableModalException(
        "Cannot check-synth-next unless immediately preceded by a successful "
        "call to check-synth(-next).");
  }
  SynthResult r = d_sygusSolver->checkSynth(isNext);
  d_state->notifyCheckSynthResult(r);
  return r;
}

bool SolverEngine::getSynthSolutions(std::map<Node, Node>& solMap)
{
  bool ok = d_sygusSolver->getSynthSolutions(solMap);
  return ok && !solMap.empty();
}

bool SolverEngine::getSubsolverSynthSolutions(std::map<Node, Node>& solMap)
{
  bool ok = d_sygusSolver->getSubsolverSynthSolutions(solMap);
  return ok && !solMap.empty();
}

Node SolverEngine::findSynth(modes::FindSynthTarget, const TypeNode&)
{
  beginCall(true);
  CallScope call{*this};
  notAvailable("find-synth is");
}

Node SolverEngine::findSynthNext()
{
  beginCall();
  if (getSmtMode() != smt::SmtMode::FIND_SYNTH)
  {
    throw RecoverableModalException(
        "Cannot find-synth-next unless immediately preceded by a successful "
        "call to find-synth(-next).");
  }
  notAvailable("find-synth is");
}

Node SolverEngine::getAbduct(const Node&, const TypeNode&)
{
  beginCall(true);
  CallScope call{*this};
  d_smtDriver->refreshAssertions();
  getAssertions();
  // The abduction solver exists only with produce-abducts, which is refused
  // while abduction is not built.
  throw ModalException("Cannot get abduct when produce-abducts options is off.");
}

Node SolverEngine::getAbductNext()
{
  beginCall(true);
  CallScope call{*this};
  if (getSmtMode() != smt::SmtMode::ABDUCT)
  {
    throw RecoverableModalException(
        "Cannot get-abduct-next unless immediately preceded by a successful "
        "call to get-abduct(-next).");
  }
  throw ModalException("Cannot get abduct when produce-abducts options is off.");
}

Node SolverEngine::getInterpolant(const Node&, const TypeNode&)
{
  beginCall(true);
  CallScope call{*this};
  d_smtDriver->refreshAssertions();
  getAssertions();
  throw ModalException(
      "Cannot get interpolation when produce-interpolants options is off.");
}

Node SolverEngine::getInterpolantNext()
{
  beginCall(true);
  CallScope call{*this};
  if (getSmtMode() != smt::SmtMode::INTERPOL)
  {
    throw RecoverableModalException(
        "Cannot get-interpolant-next unless immediately preceded by a "
        "successful call to get-interpolant(-next).");
  }
  throw ModalException(
      "Cannot get interpolation when produce-interpolants options is off.");
}

Node SolverEngine::getQuantifierElimination(Node q, bool doFull)
{
  beginCall(true);
  CallScope call{*this};
  return d_quantElimSolver->getQuantifierElimination(q, doFull,
                                                     d_isInternalSubsolver);
}

/* ---------------------------------------------------------------------- */
/* Function definitions, pools, oracles and the heap                      */
/* ---------------------------------------------------------------------- */

void SolverEngine::debugCheckFormals(const std::vector<Node>& formals,
                                     Node func)
{
  for (size_t i = 0; i < formals.size(); ++i)
  {
    const Node& x = formals[i];
    if (x.getKind() != kind::BOUND_VARIABLE)
    {
      std::stringstream ss;
      ss << "All formal arguments to defined functions must be "
            "BOUND_VARIABLEs, but in the\n"
         << "definition of function " << func << ", formal\n"
         << "  " << x << "\n"
         << "has kind " << x.getKind();
      throw TypeCheckingExceptionPrivate(func, ss.str());
    }
    for (size_t j = 0; j < i; ++j)
    {
      if (formals[j] == x)
      {
        std::stringstream ss;
        ss << "All formal arguments to defined functions must be unique, but "
              "a duplicate variable was used in the "
           << "definition of function " << func;
        throw TypeCheckingExceptionPrivate(func, ss.str());
      }
    }
  }
}

void SolverEngine::debugCheckFunctionBody(Node formula,
                                          const std::vector<Node>& formals,
                                          Node func)
{
  TypeNode formulaType = formula.getType(options().expr.typeChecking);
  TypeNode funcType = func.getType();
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 0);
  if (formals.empty())
  {
    if (funcType != formulaType)
    {
      ss << "Declared type of defined constant does not match its "
            "definition\n"
         << "The constant   : " << func << "\n"
         << "Declared type  : " << funcType << "\n"
         << "The definition : " << formula << "\n"
         << "Definition type: " << formulaType;
      throw TypeCheckingExceptionPrivate(func, ss.str());
    }
    return;
  }
  TypeNode rangeType = funcType.getRangeType();
  if (rangeType != formulaType)
  {
    ss << "Type of defined function does not match its declaration\n"
       << "The function  : " << func << "\n"
       << "Declared type : " << rangeType << "\n"
       << "The body      : " << formula << "\n"
       << "Body type     : " << formulaType;
    throw TypeCheckingExceptionPrivate(func, ss.str());
  }
}

void SolverEngine::defineFunction(Node func, const std::vector<Node>& formals,
                                  Node formula, bool global)
{
  beginCall();
  debugCheckFormals(formals, func);
  debugCheckFunctionBody(formula, formals, func);
  Node def = formula;
  if (!formals.empty())
  {
    NodeManager* nm = d_env->getNodeManager();
    def = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, formals),
                     formula);
  }
  d_smtSolver->getAssertions().addDefineFunDefinition(func.eqNode(def),
                                                      global);
}

void SolverEngine::defineFunctionsRec(
    const std::vector<Node>& funcs,
    const std::vector<std::vector<Node>>& formals,
    const std::vector<Node>& formulas, bool global)
{
  beginCall();
  if (funcs.size() != formals.size() || funcs.size() != formulas.size())
  {
    std::stringstream ss;
    ss << "Number of functions, formals, and function bodies passed to "
          "defineFunctionsRec do not match:"
       << "\n"
       << "        #functions : " << funcs.size() << "\n"
       << "        #arg lists : " << formals.size() << "\n"
       << "  #function bodies : " << formulas.size() << "\n";
    throw ModalException(ss.str());
  }
  for (size_t i = 0; i < funcs.size(); ++i)
  {
    debugCheckFormals(formals[i], funcs[i]);
    debugCheckFunctionBody(formulas[i], formals[i], funcs[i]);
  }
  NodeManager* nm = d_env->getNodeManager();
  for (size_t i = 0; i < funcs.size(); ++i)
  {
    Node app = funcs[i];
    if (!formals[i].empty())
    {
      std::vector<Node> children{funcs[i]};
      children.insert(children.end(), formals[i].begin(), formals[i].end());
      app = nm->mkNode(kind::APPLY_UF, children);
    }
    Node lem = app.eqNode(formulas[i]);
    if (!formals[i].empty())
    {
      nm->setAttribute(app, theory::FunDefAttribute(), true);
      Node patterns = nm->mkNode(kind::INST_PATTERN_LIST,
                                 nm->mkNode(kind::INST_ATTRIBUTE, app));
      lem = nm->mkNode(kind::FORALL,
                       nm->mkNode(kind::BOUND_VAR_LIST, formals[i]), lem,
                       patterns);
    }
    d_smtSolver->getAssertions().addDefineFunDefinition(lem, global);
  }
}

void SolverEngine::defineFunctionRec(Node func,
                                     const std::vector<Node>& formals,
                                     Node formula, bool global)
{
  defineFunctionsRec({func}, {formals}, {formula}, global);
}

void SolverEngine::declarePool(const Node&, const std::vector<Node>&)
{
  beginCall();
  getAvailableQuantifiersEngine("declareTermPool");
  notAvailable("term pools are");
}

void SolverEngine::declareOracleFun(
    Node, std::function<std::vector<Node>(const std::vector<Node>&)>)
{
  beginCall();
  getAvailableQuantifiersEngine("declareOracleFun");
  notAvailable("oracle functions are");
}

void SolverEngine::declareSepHeap(TypeNode locT, TypeNode dataT)
{
  if (d_state->isFullyInited())
  {
    throw ModalException(
        "Cannot set logic in SolverEngine after the engine has finished "
        "initializing.");
  }
  if (!getLogicInfo().isTheoryEnabled(theory::THEORY_SEP))
  {
    throw RecoverableModalException(
        "Cannot declare heap if not using the separation logic theory.");
  }
  TypeNode locT0, dataT0;
  if (getSepHeapTypes(locT0, dataT0))
  {
    std::stringstream ss;
    ss << "ERROR: cannot declare heap types for separation logic more than "
          "once.  We are declaring heap of type "
       << locT << " -> " << dataT << ", but we already have " << locT0
       << " -> " << dataT0;
    throw LogicException(ss.str());
  }
  d_env->declareSepHeap(locT, dataT);
}

/* ---------------------------------------------------------------------- */
/* Simplification, assertion lists and instantiation reports              */
/* ---------------------------------------------------------------------- */

Node SolverEngine::simplify(const Node& t, bool applySubs)
{
  beginCall(true, true);
  CallScope call{*this};
  Node n = t;
  if (applySubs)
  {
    d_smtDriver->refreshAssertions();
    n = d_smtSolver->getPreprocessor()->applySubstitutions(n);
  }
  Node r = d_env->getRewriter()->rewrite(n);
  SubtypeElimNodeConverter sec(d_env->getNodeManager());
  r = sec.convert(r);
  return r;
}

std::vector<Node> SolverEngine::getAssertions()
{
  beginCall(false, true);
  return getAssertionsInternal();
}

std::vector<Node> SolverEngine::getAssertionsInternal() const
{
  smt::Assertions& as = d_smtSolver->getAssertions();
  as.refresh();
  const context::CDList<Node>& al = as.getAssertionList();
  return std::vector<Node>(al.begin(), al.end());
}

std::vector<Node> SolverEngine::getSubstitutedAssertions()
{
  beginCall(false, true);
  std::vector<Node> assertions = getAssertionsInternal();
  d_smtSolver->getPreprocessor()->applySubstitutions(assertions);
  return assertions;
}

theory::QuantifiersEngine* SolverEngine::getAvailableQuantifiersEngine(
    const char* c) const
{
  // Before initialisation there are no engines, so no quantifiers engine.
  theory::QuantifiersEngine* qe = d_state->isFullyInited()
                                      ? d_smtSolver->getQuantifiersEngine()
                                      : nullptr;
  if (qe == nullptr)
  {
    throw ModalException(std::string("Cannot ") + c
                         + " when quantifiers are not present.");
  }
  return qe;
}

void SolverEngine::getInstantiationTermVectors(
    std::map<Node, std::vector<std::vector<Node>>>&)
{
  getAvailableQuantifiersEngine("getInstantiationTermVectors");
  notAvailable("instantiation reports are");
}

void SolverEngine::getInstantiationTermVectors(
    Node, std::vector<std::vector<Node>>&)
{
  getAvailableQuantifiersEngine("getInstantiationTermVectors");
  notAvailable("instantiation reports are");
}

void SolverEngine::getInstantiatedQuantifiedFormulas(std::vector<Node>&)
{
  getAvailableQuantifiersEngine("getInstantiatedQuantifiedFormulas");
  notAvailable("instantiation reports are");
}

void SolverEngine::printInstantiations(std::ostream&)
{
  getAvailableQuantifiersEngine("printInstantiations");
  notAvailable("instantiation reports are");
}

}  // namespace quzo::internal
