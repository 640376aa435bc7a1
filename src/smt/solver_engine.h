/*
 * SolverEngine: the internal solver behind one interface solver. It owns
 * the environment, the state machine of modes, the SMT solver with its
 * driver and the context manager, and offers the commands: logic and
 * options, assertions and user levels, check-sat, values and models, and
 * the reasoning services that follow an answer.
 *
 * An engine is bound to the node manager of the thread that constructs it
 * and must be used on that thread. Its first real command finishes its
 * initialisation: the logic is locked, the options are completed by option
 * defaulting, and the engines are built. Commands run inside a call bracket
 * (beginCall/endCall) that finishes initialisation, performs the pops that
 * the last check left pending, and sets the resource limits of the call.
 *
 * Proofs, unsat cores, difficulty, synthesis, abduction, interpolation,
 * quantifier elimination and timeout cores are not built yet: the options
 * that enable them are refused, and their commands raise the error of a
 * disabled option or say that the service is not available.
 *
 * The methods are spread over two files:
 *   solver_engine.cpp          construction, initialisation and teardown;
 *                              check-sat; assertions, declarations and user
 *                              levels; logic, options, information, limits
 *   solver_engine_queries.cpp  values and models; cores, proofs, synthesis,
 *                              abduction, interpolation, quantifier
 *                              elimination; definitions, pools, oracles and
 *                              the heap; simplification, assertion lists
 *                              and instantiation reports
 */
#ifndef QUZO__SMT__SOLVER_ENGINE_H
#define QUZO__SMT__SOLVER_ENGINE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "proof/unsat_core.h"
#include "theory/logic_info.h"
#include "util/learned_lit_type.h"
#include "util/result.h"
#include "util/synth_result.h"

namespace quzo::modes
{
/* Public modes of the interface (interface/quzo_types.h). */
enum class BlockModelsMode : int32_t;
enum class ProofComponent : int32_t;
enum class ProofFormat : int32_t;
enum class FindSynthTarget : int32_t;
}  // namespace quzo::modes

namespace quzo::internal
{

class Env;
class Options;
class Plugin;
class ProofNode;
class ResourceManager;
class StatisticsRegistry;

namespace theory
{
class QuantifiersEngine;
class TheoryModel;
}  // namespace theory

namespace smt
{
class CheckModels;
class ContextManager;
class QuantElimSolver;
class ResourceOutListener;
class SmtDriver;
class SmtSolver;
class SolverEngineState;
struct SolverEngineStatistics;
class SygusSolver;
enum class SmtMode : uint32_t;
}  // namespace smt

class SolverEngine
{
 public:
  /* ---- Construction, initialisation and teardown (solver_engine.cpp) ---- */

  /** @param optr options to copy; the defaults when null */
  explicit SolverEngine(const Options* optr = nullptr);
  /**
   * Cleans the contexts up and releases the parts in order. A failure
   * during clean-up is written to the warning stream, never thrown.
   */
  ~SolverEngine();
  SolverEngine(const SolverEngine&) = delete;
  SolverEngine& operator=(const SolverEngine&) = delete;

  /**
   * Completes the initialisation once: locks the logic, seeds the thread's
   * random generator, completes the options, builds the engines, the driver
   * and the model checker. A refusal of option defaulting leaves the engine
   * uninitialised; the next command tries again.
   * @throws OptionException or FatalOptionException from option defaulting
   */
  void finishInit();
  /** Pops the user levels and releases the rewriter and resource manager. */
  void shutdown();
  /**
   * Opens a command: finishInit, the pending pops, and with needsRLlimit
   * the resource manager's call (the limits of this call). A command that
   * only reads (keepsModel) keeps the model of a sat check for the value
   * queries that may follow it.
   */
  void beginCall(bool needsRLlimit = false, bool keepsModel = false);
  /**
   * Before the post-solve step and the pops that follow a sat check, which
   * take away the state that its model is built from: with build, builds
   * the model (with produce-models); a model built by now is kept with the
   * substitutions of the check, one that is not is recorded as lost.
   */
  void keepModelOfCheck(bool build);
  /**
   * Whether the last check left a state that its model can be built from:
   * a sat answer, or an unknown one whose search was not cut short.
   */
  bool hasBuildableModel() const;
  /** Ends the resource manager's call. */
  void endCall();
  /**
   * Registers a plug-in (not owned).
   * @throws ModalException after full initialisation
   */
  void addPlugin(Plugin* p);
  /** Marks the engine as a subsolver that another component built. */
  void setIsInternalSubsolver() { d_isInternalSubsolver = true; }
  bool isInternalSubsolver() const { return d_isInternalSubsolver; }
  Env& getEnv() { return *d_env; }
  /** The options in force. */
  const Options& options() const;
  bool isFullyInited() const;
  bool isQueryMade() const;
  smt::SmtMode getSmtMode() const;
  /** The mode is SAT or SAT_UNKNOWN. */
  bool isSmtModeSat() const;
  /** The result of the last check-sat. */
  Result getStatusOfLastCommand() const;

  /* ---- Check-sat (solver_engine.cpp) ---- */

  Result checkSat();
  /** Under one assumption; a null node means none. */
  Result checkSat(const Node& assumption);
  /**
   * Under the conjunction of the assumptions (check-sat-assuming).
   * @throws ModalException for a second query without incremental solving
   * @throws Exception when the answer contradicts an announced status
   */
  Result checkSat(const std::vector<Node>& assumptions);

  /* ---- Assertions, declarations and user levels (solver_engine.cpp) ---- */

  /**
   * Adds a formula to the assertions; the next check preprocesses it.
   * @throws TypeCheckingExceptionPrivate when it is not Boolean
   */
  void assertFormula(const Node& formula);
  /** The same without initialisation or call bracket. */
  void assertFormulaInternal(const Node& formula);
  /** Only returns the mode to ASSERT: symbols are known through terms. */
  void declareConst(const Node& c);
  void declareSort(const TypeNode& tn);
  /**
   * Defines func as formula; a global definition survives user pops.
   */
  void defineFunction(Node func, Node formula, bool global);
  /**
   * @throws ModalException without incremental solving
   */
  void push();
  /**
   * @throws ModalException without incremental solving, or with no user
   *   level to pop ("Cannot pop beyond the first user frame")
   */
  void pop();
  /** Removes every assertion and user level; keeps mode and options. */
  void resetAssertions();
  /** Asks a running check to stop; does nothing before initialisation. */
  void interrupt();
  /** The user levels pushed and not popped. */
  uint64_t getNumUserLevels() const;
  /** The separation-logic heap types, when declared. */
  bool getSepHeapTypes(TypeNode& locType, TypeNode& dataType) const;
  /** No bound variable occurs outside its binder. */
  bool isWellFormedTerm(const Node& n) const;
  /**
   * In builds with assertion checks, refuses a term with free variables
   * (ModalException); otherwise does nothing.
   */
  void ensureWellFormedTerm(const Node& n, const std::string& src) const;
  void ensureWellFormedTerms(const std::vector<Node>& ns,
                             const std::string& src) const;

  /* ---- Logic, options, information and limits (solver_engine.cpp) ---- */

  /**
   * @throws ModalException after full initialisation
   */
  void setLogic(const LogicInfo& logic);
  /**
   * @throws LogicException for a name that is no logic
   */
  void setLogic(const std::string& name);
  void setLogic(const char* name) { setLogic(std::string(name)); }
  /** Locks the environment's logic and the user logic. */
  void setLogicInternal();
  bool isLogicSet() const { return d_userLogicSet; }
  /** The logic in force (after initialisation, as defaulting widened it). */
  const LogicInfo& getLogicInfo() const;
  /** A locked copy of the logic as the user set it. */
  LogicInfo getUserLogicInfo() const;
  /**
   * Sets an option by name. From the user under safe-options, expert
   * options and a second regular option are refused.
   * @throws OptionException for a bad name or value, or an option whose
   *   service is not available yet
   * @throws FatalOptionException for what safe-options forbids
   */
  void setOption(const std::string& key, const std::string& value,
                 bool fromUser = false);
  std::string getOption(const std::string& key) const;
  const Options& getOptions() const;
  Options& getOptions();
  /** "filename", "smt-lib-version" and "status"; other keys are ignored. */
  void setInfo(const std::string& key, const std::string& value);
  /**
   * The answer to get-info for a valid key.
   * @throws RecoverableModalException for "reason-unknown" after an answer
   *   that was not unknown
   */
  std::string getInfo(const std::string& key) const;
  bool isValidGetInfoFlag(const std::string& key) const;
  /** rlimit (cumulative) or rlimit-per := amount. */
  void setResourceLimit(uint64_t amount, bool cumulative = false);
  /** tlimit-per := milliseconds. */
  void setTimeLimit(uint64_t milliseconds);
  uint64_t getResourceUsage() const;
  /** Milliseconds spent in calls that ran under a deadline. */
  uint64_t getTimeUsage() const;
  uint64_t getResourceRemaining() const;
  /** Prints every statistic to the file descriptor (async-signal-safe). */
  void printStatisticsSafe(int fd) const;
  /** Prints the statistics changed since the last snapshot to "err". */
  void printStatisticsDiff() const;
  StatisticsRegistry& getStatisticsRegistry();
  ResourceManager* getResourceManager() const;
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType t);

  /* ---- Values and models (solver_engine_queries.cpp) ---- */

  /**
   * The model value of a term.
   * @throws RecoverableModalException unless the last answer was sat or
   *   unknown; ModalException when produce-models is off
   */
  Node getValue(const Node& t) const;
  std::vector<Node> getValues(const std::vector<Node>& ts) const;
  /** The printed model restricted to the given sorts and symbols. */
  std::string getModel(const std::vector<TypeNode>& declaredSorts,
                       const std::vector<Node>& declaredFuns);
  /** The elements of an uninterpreted sort in the model. */
  std::vector<Node> getModelDomainElements(TypeNode tn) const;
  bool isModelCoreSymbol(Node v);
  std::pair<Node, Node> getSepHeapAndNilExpr();
  Node getSepHeapExpr();
  Node getSepNilExpr();
  /**
   * The self-check of the model against the input assertions.
   * @throws ModelCheckException when an assertion is not satisfied and
   *   hardFailure is set
   */
  void checkModel(bool hardFailure = true);
  /** Asserts a formula that the current model violates. */
  void blockModel(modes::BlockModelsMode mode);
  /** The same, on the values of the given terms. */
  void blockModelValues(const std::vector<Node>& exprs);

  /* ---- Unsat cores, proofs (solver_engine_queries.cpp) ---- */

  UnsatCore getUnsatCoreInternal(bool isInternal);
  UnsatCore getUnsatCore();
  std::vector<Node> getUnsatAssumptions();
  std::vector<Node> getUnsatCoreLemmas();
  void checkUnsatCore();
  std::pair<Result, std::vector<Node>> getTimeoutCore(
      const std::vector<Node>& assumptions);
  void getDifficultyMap(std::map<Node, Node>& dmap);
  std::vector<std::shared_ptr<ProofNode>> getProof(modes::ProofComponent c);
  std::shared_ptr<ProofNode> getAvailableSatProof();
  void checkProof();
  void printProof(std::ostream& out, std::shared_ptr<ProofNode> fp,
                  modes::ProofFormat proofFormat,
                  const std::map<Node, std::string>& assertionNames);
  void proofToString(std::ostream& out, std::shared_ptr<ProofNode> fp);

  /* ---- Synthesis, abduction, interpolation, quantifier elimination
   * (solver_engine_queries.cpp) ---- */

  void declareSygusVar(Node var);
  void declareSynthFun(Node func, TypeNode sygusType, bool isInv,
                       const std::vector<Node>& vars);
  void declareSynthFun(Node func, bool isInv, const std::vector<Node>& vars);
  void assertSygusConstraint(Node n, bool isAssume = false);
  std::vector<Node> getSygusConstraints();
  std::vector<Node> getSygusAssumptions();
  void assertSygusInvConstraint(Node inv, Node pre, Node trans, Node post);
  SynthResult checkSynth(bool isNext = false);
  bool getSynthSolutions(std::map<Node, Node>& solMap);
  bool getSubsolverSynthSolutions(std::map<Node, Node>& solMap);
  Node findSynth(modes::FindSynthTarget fst, const TypeNode& gtn);
  Node findSynthNext();
  Node getAbduct(const Node& conj, const TypeNode& grammarType);
  Node getAbductNext();
  Node getInterpolant(const Node& conj, const TypeNode& grammarType);
  Node getInterpolantNext();
  Node getQuantifierElimination(Node q, bool doFull);

  /* ---- Definitions, pools, oracles and the heap
   * (solver_engine_queries.cpp) ---- */

  /**
   * Defines func with the formals as a lambda of formula.
   * @throws TypeCheckingExceptionPrivate for formals that are no distinct
   *   bound variables, or a body of the wrong type
   */
  void defineFunction(Node func, const std::vector<Node>& formals,
                      Node formula, bool global = false);
  /**
   * Defines (mutually) recursive functions as quantified equalities.
   * @throws ModalException when the three lists differ in length
   */
  void defineFunctionsRec(const std::vector<Node>& funcs,
                          const std::vector<std::vector<Node>>& formals,
                          const std::vector<Node>& formulas,
                          bool global = false);
  void defineFunctionRec(Node func, const std::vector<Node>& formals,
                         Node formula, bool global = false);
  void declarePool(const Node& p, const std::vector<Node>& initValue);
  void declareOracleFun(
      Node var, std::function<std::vector<Node>(const std::vector<Node>&)> fn);
  /**
   * @throws ModalException after initialisation, RecoverableModalException
   *   without separation logic, LogicException when declared already
   */
  void declareSepHeap(TypeNode locT, TypeNode dataT);

  /* ---- Simplification, assertion lists, instantiations
   * (solver_engine_queries.cpp) ---- */

  /** t rewritten, under the top-level substitutions when applySubs. */
  Node simplify(const Node& t, bool applySubs = false);
  std::vector<Node> getAssertions();
  /** The input assertions, without call bracket or mode check. */
  std::vector<Node> getAssertionsInternal() const;
  std::vector<Node> getSubstitutedAssertions();
  void getInstantiationTermVectors(
      std::map<Node, std::vector<std::vector<Node>>>& insts);
  void getInstantiationTermVectors(Node q,
                                   std::vector<std::vector<Node>>& tvecs);
  void getInstantiatedQuantifiedFormulas(std::vector<Node>& qs);
  void printInstantiations(std::ostream& out);

 private:
  /** Ends the resource manager's call when it goes, also on an exception. */
  struct CallScope
  {
    SolverEngine& d_slv;
    ~CallScope() { d_slv.endCall(); }
  };
  /** The common body of the check-sat forms, inside the call bracket. */
  Result checkSatInternal(const std::vector<Node>& assumptions);
  /**
   * The gate of every model query: its preconditions, in their order, and
   * the model.
   */
  theory::TheoryModel* getAvailableModel(const char* c) const;
  /** The quantifiers engine, or ModalException naming the command. */
  theory::QuantifiersEngine* getAvailableQuantifiersEngine(
      const char* c) const;
  /** Checks the formals of a defined function. */
  void debugCheckFormals(const std::vector<Node>& formals, Node func);
  /** Checks the body of a defined function against its type. */
  void debugCheckFunctionBody(Node formula, const std::vector<Node>& formals,
                              Node func);
  /** Asserts the formula that blocks the current model. */
  void blockModelInternal(modes::BlockModelsMode mode,
                          const std::vector<Node>& exprs, const char* c);

  /* Members, in the order of construction (see finishInit and the
   * destructor for which are made when). */
  std::unique_ptr<Env> d_env;
  std::unique_ptr<smt::SolverEngineState> d_state;
  std::unique_ptr<smt::ContextManager> d_ctxManager;
  std::unique_ptr<smt::ResourceOutListener> d_routListener;
  std::unique_ptr<smt::SmtSolver> d_smtSolver;
  std::unique_ptr<smt::SmtDriver> d_smtDriver;
  /** Exists exactly when check-models was on at initialisation. */
  std::unique_ptr<smt::CheckModels> d_checkModels;
  /** Always made: its commands refuse while synthesis is not built. */
  std::unique_ptr<smt::SygusSolver> d_sygusSolver;
  /** Always made: refuses while quantifier elimination is not built. */
  std::unique_ptr<smt::QuantElimSolver> d_quantElimSolver;
  /** The logic as the user set it; unlocked until initialisation. */
  LogicInfo d_userLogic;
  bool d_userLogicSet = false;
  /* Under safe-options: the one regular option the user set. */
  bool d_safeOptsSetRegularOption = false;
  std::string d_safeOptsRegularOption;
  std::string d_safeOptsRegularOptionValue;
  bool d_safeOptsSetRegularOptionToDefault = false;
  bool d_isInternalSubsolver = false;
  /**
   * Whether the model of the last sat check was lost: the check's state went
   * before the model was built. Cleared by the next check.
   */
  bool d_modelLost = false;
  std::unique_ptr<smt::SolverEngineStatistics> d_stats;
};

}  // namespace quzo::internal

#endif
