/* The environment of one solver engine. */
#include "smt/env.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "context/cdhashset.h"
#include "context/context.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "proof/method_id.h"
#include "support/check.h"
#include "support/configuration.h"
#include "support/exception.h"
#include "support/output.h"
#include "theory/evaluator.h"
#include "theory/rewriter.h"
#include "theory/theory.h"
#include "theory/theory_of_type.h"
#include "theory/trust_substitution_map.h"
#include "util/cardinality.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal
{

Env::Env(NodeManager* nm, const Options* opts)
    : d_nm(nm),
      d_context(std::make_unique<context::Context>()),
      d_userContext(std::make_unique<context::Context>()),
      d_rewriter(std::make_unique<theory::Rewriter>(nm))
{
  d_boolTermSkolems =
      std::make_unique<context::CDHashSet<Node>>(d_userContext.get());
  if (opts != nullptr) d_options.copyValues(*opts);
  d_stats = std::make_unique<StatisticsRegistry>(d_options.base.statsInternal,
                                                 d_options.base.statsAll, true);
  uint32_t alphaCard =
      static_cast<uint32_t>(d_options.strings.stringsAlphaCard);
  d_evalRew = std::make_unique<theory::Evaluator>(d_rewriter.get(), alphaCard);
  d_eval = std::make_unique<theory::Evaluator>(nullptr, alphaCard);
  d_totalTime = d_stats->registerTimer("global::totalTime", true);
  if (!d_totalTime.isRunning()) d_totalTime.start();
  d_resourceManager = std::make_unique<ResourceManager>(
      *d_stats,
      [this]()
      {
        ResourceLimits l;
        l.rlimit = d_options.base.rlimit;
        l.rlimitPer = d_options.base.rlimitPer;
        l.tlimit = d_options.base.tlimit;
        l.tlimitPer = d_options.base.tlimitPer;
        l.weights = d_options.base.resourceWeights;
        return l;
      });
  d_inferenceSteps = d_stats->registerHistogram<theory::InferenceId>(
      "resource::steps::inference-id", true);
  d_rewriter->setResourceManager(d_resourceManager.get());
  d_logic.lock();
}

Env::~Env()
{
  d_boolTermSkolems.reset();
  d_resourceManager.reset();
  d_topLevelSubs.reset();
  d_eval.reset();
  d_evalRew.reset();
  d_rewriter.reset();
}

void Env::finishInit(ProofNodeManager* pnm)
{
  if (pnm != nullptr)
  {
    d_pnm = pnm;
    d_rewriter->finishInit(*this);
  }
  d_topLevelSubs = std::make_unique<theory::TrustSubstitutionMap>(
      *this, d_userContext.get(), "TrustSubstitutionMap");
}

void Env::shutdown()
{
  d_rewriter.reset();
  d_resourceManager.reset();
}

bool Env::isSatProofProducing() const
{
  return d_pnm != nullptr &&
         d_options.smt.proofMode != options::ProofMode::PP_ONLY;
}

bool Env::isTheoryProofProducing() const
{
  return d_pnm != nullptr &&
         (d_options.smt.proofMode == options::ProofMode::FULL_PROOF ||
          d_options.smt.proofMode == options::ProofMode::FULL_PROOF_STRICT);
}

void Env::setLogicInfo(const LogicInfo& logic)
{
  d_logic = logic;
  d_logic.lock();
}

bool Env::isFiniteType(const TypeNode& tn) const
{
  return isCardinalityClassFinite(tn.getCardinalityClass(),
                                  d_options.quantifiers.finiteModelFind);
}

theory::TheoryId Env::theoryOf(const TypeNode& tn) const
{
  theory::TheoryId tid = theory::theoryOfType(tn);
  return tid == theory::THEORY_BUILTIN ? d_uninterpretedSortOwner : tid;
}

theory::TheoryId Env::theoryOf(TNode n) const
{
  theory::TheoryId tid = theory::Theory::theoryOf(
      n, d_options.theory.theoryofMode, d_uninterpretedSortOwner);
  if (tid != theory::THEORY_BOOL) return tid;
  if (n.getMetaKind() != kind::metakind::VARIABLE) return theory::THEORY_BOOL;
  return d_boolTermSkolems->contains(n) ? theory::THEORY_UF
                                        : theory::THEORY_BOOL;
}

Node Env::rewriteViaMethod(TNode n, MethodId id)
{
  switch (id)
  {
    case MethodId::RW_REWRITE:
      return d_rewriter->rewrite(n);
    case MethodId::RW_EXT_REWRITE:
      return d_rewriter->extendedRewrite(n, false);
    case MethodId::RW_EXT_REWRITE_AGG:
      return d_rewriter->extendedRewrite(n, true);
    case MethodId::RW_REWRITE_EQ_EXT:
      return d_rewriter->rewriteEqualityExt(n);
    case MethodId::RW_EVALUATE:
      return evaluate(n, {}, {}, false);
    case MethodId::RW_IDENTITY:
      return n;
    default:
      break;
  }
  Unhandled() << "Env::rewriteViaMethod: no rewriter for " << id;
}

theory::Evaluator* Env::getEvaluator(bool useRewriter) const
{
  return useRewriter ? d_evalRew.get() : d_eval.get();
}

Node Env::evaluate(TNode n, const std::vector<Node>& args,
                   const std::vector<Node>& vals, bool useRewriter) const
{
  return getEvaluator(useRewriter)->eval(n, args, vals);
}

Node Env::evaluate(TNode n, const std::vector<Node>& args,
                   const std::vector<Node>& vals,
                   const std::unordered_map<Node, Node>& visited,
                   bool useRewriter) const
{
  return getEvaluator(useRewriter)->eval(n, args, vals, visited);
}

void Env::declareSepHeap(TypeNode locT, TypeNode dataT)
{
  d_sepLocType = locT;
  d_sepDataType = dataT;
}

Node Env::getShareableForm(const Node& n) const
{
  bool shareSkolems = d_options.base.pluginShareSkolems;
  Node cand = shareSkolems ? n : SkolemManager::expandSkolems(n);
  std::vector<Node> work{cand};
  for (size_t i = 0; i < work.size(); ++i)
  {
    std::unordered_set<Node> syms;
    expr::collectFreeSymbols(work[i], syms);
    // The set is unordered; what is appended must not depend on its order.
    std::vector<Node> ordered(syms.begin(), syms.end());
    std::sort(ordered.begin(), ordered.end());
    for (const Node& s : ordered)
    {
      switch (s.getKind())
      {
        case kind::INST_CONSTANT:
        case kind::DUMMY_SKOLEM:
        case kind::CARDINALITY_CONSTRAINT:
        case kind::COMBINED_CARDINALITY_CONSTRAINT: return Node::null();
        case kind::SKOLEM:
        {
          if (!shareSkolems) return Node::null();
          SkolemId id;
          Node cached;
          if (!SkolemManager::isSkolem(s, id, cached)) return Node::null();
          if (!cached.isNull()
              && std::find(work.begin(), work.end(), cached) == work.end())
          {
            work.push_back(cached);
          }
          break;
        }
        default: break;
      }
    }
  }
  SubtypeElimNodeConverter sec(d_nm);
  return sec.convert(cand);
}

void Env::spendResource(theory::InferenceId id)
{
  d_inferenceSteps << id;
  if (d_resourceManager) quzo::internal::spendResource(*d_resourceManager, id);
}

void Env::addBoolTermSkolem(const Node& k)
{
  d_boolTermSkolems->insert(k);
}

bool Env::isBoolTermSkolem(TNode k) const
{
  if (k.getMetaKind() != kind::metakind::VARIABLE) return false;
  return d_boolTermSkolems->contains(k);
}

bool Env::isOutputOn(options::OutputTag tag) const
{
  return d_options.base.outputTagSet.test(static_cast<size_t>(tag));
}

bool Env::isOutputOn(const std::string& tag) const
{
  return isOutputOn(options::parseMode<options::OutputTag>(tag));
}

std::ostream& Env::output(const std::string& tag) const
{
  return output(options::parseMode<options::OutputTag>(tag));
}

std::ostream& Env::output(options::OutputTag tag) const
{
  if (isOutputOn(tag)) return d_options.base.out.getStream();
  return null_os;
}

bool Env::isVerboseOn(int64_t level) const
{
  return !Configuration::isMuzzledBuild() && d_options.base.verbosity >= level;
}

std::ostream& Env::verbose(int64_t level) const
{
  if (isVerboseOn(level)) return d_options.base.err.getStream();
  return null_os;
}

}  // namespace quzo::internal
