/*
 * The environment of one solver engine: what every component of the engine
 * reaches through its EnvObj base. It owns the SAT and user contexts, the
 * options (a copy of the caller's), the statistics registry, the resource
 * manager, the rewriter and the top-level substitutions, knows whether
 * proofs are on, answers which theory owns a type or a term, and gives the
 * output streams selected by the options.
 */
#ifndef QUZO__SMT__ENV_H
#define QUZO__SMT__ENV_H

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "theory/inference_id.h"
#include "theory/logic_info.h"
#include "util/statistics_stats.h"

namespace quzo::context
{
class Context;
template <class V, class Hash>
class CDHashSet;
}  // namespace quzo::context

namespace quzo::internal
{

enum class MethodId : uint32_t;
class NodeManager;
class Plugin;
class ProofNodeManager;
class ResourceManager;
class StatisticsRegistry;

class SolverEngine;

namespace smt
{
class PfManager;
}

namespace theory
{
class Evaluator;
class Rewriter;
class TrustSubstitutionMap;
}  // namespace theory

class Env
{
 public:
  /**
   * Builds the contexts, the rewriter, the statistics registry (from the
   * options stats-internal and stats-all) and the resource manager.
   * @param nm the node manager of the constructing thread
   * @param opts options to copy; the defaults stay when null
   */
  Env(NodeManager* nm, const Options* opts);
  ~Env();
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  /**
   * Finishes the set-up once the options are final: connects proofs when
   * pnm is given (the solver's proof node manager) and makes the top-level
   * substitutions on the user context.
   */
  void finishInit(ProofNodeManager* pnm);
  /** Destroys the rewriter and the resource manager early. */
  void shutdown();

  NodeManager* getNodeManager() const { return d_nm; }
  context::Context* getContext() const { return d_context.get(); }
  context::Context* getUserContext() const { return d_userContext.get(); }
  /** The proof node manager; null unless proofs are on. */
  ProofNodeManager* getProofNodeManager() const { return d_pnm; }
  /**
   * The proof manager of the engine; null while proofs are off (the engine
   * does not produce proofs yet, so it is always null).
   */
  smt::PfManager* getProofManager() const { return nullptr; }
  bool isProofProducing() const { return d_pnm != nullptr; }
  /** Proofs are on and the proof mode is not "pp-only". */
  bool isSatProofProducing() const;
  /** Proofs are on and the proof mode is "full-proof" or
   * "full-proof-strict". */
  bool isTheoryProofProducing() const;
  /** The rewriter; null after shutdown. */
  theory::Rewriter* getRewriter() const { return d_rewriter.get(); }
  /** The top-level substitutions; null before finishInit. */
  theory::TrustSubstitutionMap* getTopLevelSubstitutions() const
  {
    return d_topLevelSubs.get();
  }
  StatisticsRegistry& getStatisticsRegistry() const { return *d_stats; }
  const Options& getOptions() const { return d_options; }
  /** The resource manager; null after shutdown. */
  ResourceManager* getResourceManager() const
  {
    return d_resourceManager.get();
  }

  /** The logic in force: locked, "ALL" until setLogicInfo. */
  const LogicInfo& getLogicInfo() const { return d_logic; }
  /** Sets the logic in force; a copy is kept and locked. */
  void setLogicInfo(const LogicInfo& logic);

  /** The registered plug-ins, in registration order (not owned). */
  const std::vector<Plugin*>& getPlugins() const { return d_plugins; }
  /** Appends a plug-in (not owned). */
  void addPlugin(Plugin* p) { d_plugins.push_back(p); }

  /** Whether separation-logic heap types were declared. */
  bool hasSepHeap() const { return !d_sepLocType.isNull(); }
  TypeNode getSepLocType() const { return d_sepLocType; }
  TypeNode getSepDataType() const { return d_sepDataType; }
  /** Stores the heap types; the engine checks before calling. */
  void declareSepHeap(TypeNode locT, TypeNode dataT);

  /**
   * The form of n that may be handed to a plug-in, or the null node when n
   * mentions what a plug-in cannot know of: instantiation constants, dummy
   * skolems, cardinality constraints, and (unless plugin-share-skolems is
   * on) skolems. With plugin-share-skolems off, skolems are first expanded
   * to the terms they stand for; with it on, a skolem is accepted when the
   * term it was made for is shareable too.
   */
  Node getShareableForm(const Node& n) const;

  /**
   * Whether the type has finitely many values; uninterpreted sorts count as
   * finite under finite-model-find.
   */
  bool isFiniteType(const TypeNode& tn) const;

  theory::TheoryId getUninterpretedSortOwner() const
  {
    return d_uninterpretedSortOwner;
  }
  void setUninterpretedSortOwner(theory::TheoryId tid)
  {
    d_uninterpretedSortOwner = tid;
  }

  /** The theory of a type, with THEORY_BUILTIN replaced by the owner of
   * uninterpreted sorts. */
  theory::TheoryId theoryOf(const TypeNode& tn) const;
  /**
   * The theory of a term by the option theoryof-mode; a Boolean variable
   * registered as a Boolean term skolem belongs to THEORY_UF.
   */
  theory::TheoryId theoryOf(TNode n) const;

  /**
   * n rewritten by a rewrite method. A method that names no rewriter is a
   * broken invariant of the caller (fatal).
   */
  Node rewriteViaMethod(TNode n, MethodId id);
  /**
   * The evaluator that rewrites what it cannot compute (useRewriter), or the
   * one that gives up there; both bound code points by strings-alpha-card.
   */
  theory::Evaluator* getEvaluator(bool useRewriter) const;
  /**
   * n with args replaced by vals (simultaneously), evaluated by the
   * evaluator that useRewriter chooses, with a fresh cache. Without the
   * rewriter a term that does not evaluate to a constant gives the null
   * node; with it, such a term comes back rebuilt and rewritten.
   */
  Node evaluate(TNode n, const std::vector<Node>& args,
                const std::vector<Node>& vals, bool useRewriter) const;
  /**
   * The same with the caller's cache: visited maps subterms to the terms
   * whose values stand for them.
   */
  Node evaluate(TNode n, const std::vector<Node>& args,
                const std::vector<Node>& vals,
                const std::unordered_map<Node, Node>& visited,
                bool useRewriter) const;

  /** Spends the weight of an inference identifier and counts it. */
  void spendResource(theory::InferenceId id);

  void addBoolTermSkolem(const Node& k);
  bool isBoolTermSkolem(TNode k) const;

  /* Output streams. */
  bool isOutputOn(options::OutputTag tag) const;
  /**
   * The same for a tag given by name.
   * @throws OptionException for a name that is no tag (OptionHelpException,
   *   carrying the list of tags, for "help")
   */
  bool isOutputOn(const std::string& tag) const;
  /** The regular output stream when the tag is on, else a null stream. */
  std::ostream& output(options::OutputTag tag) const;
  /** The same for a tag given by name; throws as isOutputOn does. */
  std::ostream& output(const std::string& tag) const;
  bool isVerboseOn(int64_t level) const;
  /** The diagnostic stream when verbosity is at least level, else a null
   * stream. */
  std::ostream& verbose(int64_t level) const;
  std::ostream& warning() const { return verbose(0); }

 private:
  /* The engine completes the options and the logic in place before its
   * components read them. */
  friend class SolverEngine;

  NodeManager* d_nm;
  std::unique_ptr<context::Context> d_context;
  std::unique_ptr<context::Context> d_userContext;
  /** Not owned; null when proofs are off. */
  ProofNodeManager* d_pnm = nullptr;
  std::unique_ptr<theory::Rewriter> d_rewriter;
  /** The evaluators with and without the rewriter. */
  std::unique_ptr<theory::Evaluator> d_evalRew;
  std::unique_ptr<theory::Evaluator> d_eval;
  std::unique_ptr<theory::TrustSubstitutionMap> d_topLevelSubs;
  std::unique_ptr<StatisticsRegistry> d_stats;
  Options d_options;
  std::unique_ptr<ResourceManager> d_resourceManager;
  /** Counts the inference identifiers spent through spendResource. */
  StatisticHistogram<theory::InferenceId> d_inferenceSteps;
  StatisticTimer d_totalTime;
  theory::TheoryId d_uninterpretedSortOwner = theory::THEORY_UF;
  /** The logic in force; always locked. */
  LogicInfo d_logic;
  /** Separation-logic heap types; null until declared. */
  TypeNode d_sepLocType;
  TypeNode d_sepDataType;
  /** Plug-ins, not owned. */
  std::vector<Plugin*> d_plugins;
  /** Boolean variables standing in term positions; on the user context. */
  std::unique_ptr<context::CDHashSet<Node, std::hash<Node>>> d_boolTermSkolems;
};

}  // namespace quzo::internal

#endif
