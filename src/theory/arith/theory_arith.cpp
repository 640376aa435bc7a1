/*
 * The arithmetic theory solver: routing to the components and the model
 * values.
 */
#include "theory/arith/theory_arith.h"

#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/arith/arith_utilities.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith
{

TheoryArith::TheoryArith(Env& env, OutputChannel& out, Valuation valuation)
    : Theory(THEORY_ARITH, env, out, valuation),
      d_ppRewriteTime(env.getStatisticsRegistry().registerTimer(
          "theory::arith::ppRewriteTimer", true)),
      d_state(env, valuation),
      d_inferMgr(env, *this, d_state),
      d_ppEqRewriter(env),
      d_branchAndBound(env, d_state, d_inferMgr, d_ppEqRewriter),
      d_linearSolver(env, d_state, d_inferMgr, d_branchAndBound),
      d_operatorElim(env),
      d_preprocess(env, d_inferMgr, d_operatorElim),
      d_arithRewriter(env.getNodeManager(), &d_operatorElim,
                      env.getOptions().arith.arithExp)
{
  d_theoryState = &d_state;
  d_inferManager = &d_inferMgr;
  d_equalitySolver = std::make_unique<EqualitySolver>(env, d_state, d_inferMgr);
}

bool TheoryArith::needsEqualityEngine(EqEngineSetup& esi)
{
  // A logic without arithmetic gives this theory no terms: no engine.
  if (!d_env.getLogicInfo().isTheoryEnabled(THEORY_ARITH)) return false;
  return d_equalitySolver->needsEqualityEngine(esi);
}

TheoryArith::~TheoryArith() {}

void TheoryArith::finishInit()
{
  const LogicInfo& logic = d_env.getLogicInfo();
  if (logic.isTheoryEnabled(THEORY_ARITH) && logic.areTranscendentalsUsed())
  {
    d_valuation.setUnevaluatedKind(kind::WITNESS);
    d_valuation.setUnevaluatedKind(kind::EXPONENTIAL);
    d_valuation.setUnevaluatedKind(kind::SINE);
    d_valuation.setUnevaluatedKind(kind::PI);
  }
  if (logic.isTheoryEnabled(THEORY_ARITH) && !logic.isLinear())
  {
    d_nlExtension = std::make_unique<nl::NonlinearExtension>(d_env, d_inferMgr);
  }
  // The difference procedure makes no proofs: with theory proofs the
  // linear solver decides (and refuses what it cannot prove).
  if (options().arith.arithDl && logic.isTheoryEnabled(THEORY_ARITH)
      && logic.isDifferenceLogic() && logic.isPure(THEORY_ARITH)
      && !logic.isQuantified() && !d_env.isTheoryProofProducing())
  {
    d_dlSolver = dl::DlSolver::create(d_env, d_inferMgr, d_valuation, logic);
  }
  if (getEqualityEngine() != nullptr) d_equalitySolver->finishInit();
  d_linearSolver.finishInit(getEqualityEngine());
  if (getEqualityEngine() != nullptr)
  {
    d_equalitySolver->attachCongruenceManager(
        d_linearSolver.getCongruenceManager());
  }
}

void TheoryArith::notifySharedTerm(TNode n)
{
  d_linearSolver.notifySharedTerm(n.getKind() == kind::TO_REAL ? n[0] : n);
}

std::string TheoryArith::refusalOf(TNode n) const
{
  Kind k = n.getKind();
  bool transcendental = isTranscendentalKind(k);
  if (k != kind::POW && k != kind::IAND && k != kind::POW2 && !transcendental)
  {
    return "";
  }
  std::stringstream ss;
  if (k == kind::POW)
  {
    ss << "The exponent of the POW(^) operator can only be a positive "
          "integral constant below "
       << (1 << 26) << ". "
       << "Exception occurred in:" << std::endl
       << "  " << n;
    return ss.str();
  }
  const auto& ao = options().arith;
  if (!ao.arithExp)
  {
    ss << "Support for arithmetic extensions (required for " << k
       << ") not available in this configuration, try --arith-exp.";
  }
  else if (d_nlExtension == nullptr)
  {
    ss << "Term of kind " << k
       << " requires the logic to include non-linear arithmetic";
  }
  else if (transcendental && ao.nlExt != options::NlExtMode::FULL)
  {
    ss << "Term of kind " << k
       << " requires nl-ext mode to be set to value 'full'";
  }
  else if (ao.nlCov && !ao.nlCovForce)
  {
    ss << "Term of kind " << k
       << " is not compatible with using the coverings-based solver. If "
          "you know what you are doing, you can try --nl-cov-force, but "
          "expect crashes or incorrect results.";
  }
  return ss.str();
}

void TheoryArith::preRegisterTerm(TNode n)
{
  std::string refusal = refusalOf(n);
  if (!refusal.empty()) throw LogicException(refusal);
  if (d_nlExtension != nullptr) d_nlExtension->preRegisterTerm(n);
  if (d_dlSolver != nullptr) d_dlSolver->preRegisterTerm(n);
  d_linearSolver.preRegisterTerm(n);
}

bool TheoryArith::syncLinearSolver()
{
  if (d_dlSolver == nullptr || d_dlSolver->isActive()
      || d_dlSolver->simplexSynced())
  {
    return false;
  }
  for (TNode fact : d_dlSolver->facts()) d_linearSolver.preNotifyFact(fact);
  d_dlSolver->setSimplexSynced();
  return true;
}

void TheoryArith::propagate(Effort e)
{
  if (dlActive()) return;
  syncLinearSolver();
  d_linearSolver.propagate(e);
}

TrustNode TheoryArith::explain(TNode n)
{
  TrustNode t = d_equalitySolver->explain(n);
  if (!t.isNull()) return t;
  if (d_dlSolver != nullptr)
  {
    t = d_dlSolver->explain(n);
    if (!t.isNull()) return t;
  }
  return d_linearSolver.explain(n);
}

bool TheoryArith::needsCheckLastEffort()
{
  if (d_nlExtension != nullptr && d_inferMgr.hasPendingLemma())
  {
    d_inferMgr.doPendingFacts();
    d_inferMgr.doPendingLemmas();
    d_inferMgr.doPendingPhaseRequirements();
  }
  return false;
}

bool TheoryArith::preCheck(Effort level)
{
  if (dlActive()) return false;
  syncLinearSolver();
  return d_linearSolver.preCheck(level, !done());
}

bool TheoryArith::preNotifyFact(TNode atom, bool pol, TNode fact,
                                bool isPrereg, bool isInternal)
{
  bool ret = true;
  if (options().arith.arithEqSolver)
  {
    ret = d_equalitySolver->preNotifyFact(atom, pol, fact, isPrereg,
                                          isInternal);
  }
  if (d_dlSolver != nullptr)
  {
    d_dlSolver->assertFact(fact);
    // Once difference mode is over, the first fact after it brings the
    // linear solver up to date, this one included.
    if (dlActive() || syncLinearSolver()) return ret;
  }
  d_linearSolver.preNotifyFact(fact);
  return ret;
}

void TheoryArith::postCheck(Effort level)
{
  d_inferMgr.reset();
  if (level == EFFORT_FULL)
  {
    d_inferMgr.clearPending();
    d_inferMgr.clearWaitingLemmas();
  }
  if (dlActive())
  {
    if (d_dlSolver->postCheck(level)) return;
  }
  else
  {
    // Difference mode may have ended since this check began.
    if (syncLinearSolver()) d_linearSolver.preCheck(level, true);
    if (d_linearSolver.postCheck(level)) return;
  }
  if (d_inferMgr.hasSent() || level != EFFORT_FULL) return;
  d_modelValues.clear();
  d_nonIntegralValues.clear();
  d_modelSubs.clear();
  d_modelValuesFetched = false;
  std::set<Node> termSet;
  if (d_nlExtension != nullptr)
  {
    ensureModelValues(termSet);
    d_nlExtension->checkAtFullEffort(d_modelValues, termSet);
    if (d_inferMgr.hasSent()) return;
  }
  else
  {
    if (d_linearSolver.foundNonlinear())
    {
      d_inferMgr.setModelUnsound(IncompleteId::ARITH_NL_DISABLED);
    }
    ensureModelValues(termSet);
  }
  sanityCheckIntegerModel();
  buildModelSubstitution();
}

void TheoryArith::ensureModelValues(std::set<Node>& termSet)
{
  if (d_modelValuesFetched) return;
  collectFactTerms(termSet, true, {});
  fetchModelValues(termSet);
}

void TheoryArith::fetchModelValues(const std::set<Node>& termSet)
{
  if (d_modelValuesFetched) return;
  d_modelValuesFetched = true;
  if (dlActive())
  {
    d_dlSolver->collectModelValues(termSet, d_modelValues);
    return;
  }
  d_linearSolver.collectModelValues(termSet, d_modelValues,
                                    d_nonIntegralValues);
}

bool TheoryArith::isRelevantModelEntry(TNode t) const
{
  if (t.getNumChildren() == 0) return true;
  return Theory::theoryOf(t, options::TheoryOfMode::TYPE, THEORY_UF) !=
         THEORY_ARITH;
}

void TheoryArith::buildModelSubstitution()
{
  for (const auto& [t, v] : d_modelValues)
  {
    if (isRelevantModelEntry(t)) d_modelSubs.add(t, v);
  }
}

bool TheoryArith::sanityCheckIntegerModel()
{
  if (d_nonIntegralValues.empty()) return false;
  bool sent = false;
  for (const auto& [x, v] : d_nonIntegralValues)
  {
    warning() << "TheoryArithPrivate generated a bad model value for integer "
                 "variable "
              << x << " : " << v << std::endl;
    for (const TrustNode& lem :
         d_branchAndBound.branchIntegerVariable(x, v.getConst<Rational>()))
    {
      if (d_inferMgr.trustedLemma(lem, InferenceId::ARITH_BB_LEMMA))
      {
        sent = true;
      }
    }
  }
  // Without a new branch the non-integral value would reach the model:
  // report it unsound instead (the answer is then unknown).
  if (!sent) d_inferMgr.setModelUnsound(IncompleteId::UNKNOWN);
  return sent;
}

bool TheoryArith::collectModelValues(TheoryModel* m,
                                     const std::set<Node>& termSet)
{
  fetchModelValues(termSet);
  if (termSet.empty()) return true;
  for (const auto& [t, v] : d_modelValues)
  {
    if (termSet.count(t) == 0 || !isRelevantModelEntry(t)) continue;
    if (m->assertEquality(t, v, true)) continue;
    if (d_valuation.needCheck() || d_nlExtension == nullptr) return false;
    Node eq = t.eqNode(v);
    Node lem = nodeManager()->mkNode(kind::OR, eq, eq.negate());
    if (d_inferMgr.lemma(lem, InferenceId::ARITH_SPLIT_FOR_NL_MODEL))
    {
      return false;
    }
    // The split was sent before: the model cannot be repaired here.
    d_inferMgr.setModelUnsound(IncompleteId::UNKNOWN);
    return false;
  }
  return true;
}

bool TheoryArith::collectModelInfo(TheoryModel* m,
                                   const std::set<Node>& termSet)
{
  if (d_inferMgr.hasPendingLemma()) return false;
  return collectModelValues(m, termSet);
}

int TheoryArith::preferredPhase(TNode atom)
{
  if (dlActive()) return d_dlSolver->preferredPhase(atom);
  return d_linearSolver.preferredPhase(atom);
}

EqualityStatus TheoryArith::getEqualityStatus(TNode a, TNode b)
{
  if (a == b) return EqualityStatus::EQUALITY_TRUE_IN_MODEL;
  if (!d_modelValues.empty())
  {
    Node diff = nodeManager()->mkNode(kind::SUB, a, b);
    std::optional<bool> zero = isZeroUnderSubstitution(d_env, diff, d_modelSubs);
    if (!zero.has_value()) return EqualityStatus::EQUALITY_UNKNOWN;
    return *zero ? EqualityStatus::EQUALITY_TRUE_IN_MODEL
                 : EqualityStatus::EQUALITY_FALSE_IN_MODEL;
  }
  return d_linearSolver.getEqualityStatus(a, b);
}

Node TheoryArith::getCandidateModelValue(TNode term)
{
  TNode t = term.getKind() == kind::TO_REAL ? term[0] : term;
  auto it = d_modelValues.find(t);
  if (it != d_modelValues.end()) return it->second;
  return d_linearSolver.getCandidateModelValue(t);
}

TrustNode TheoryArith::ppRewrite(TNode atom, std::vector<SkolemLemma>& lems)
{
  ScopedStatisticTimer timer(d_ppRewriteTime, true);
  return d_preprocess.eliminateOperators(atom, lems, false);
}

TrustNode TheoryArith::ppStaticRewrite(TNode atom)
{
  if (atom.getKind() == kind::EQUAL)
  {
    return d_ppEqRewriter.rewriteEquality(atom);
  }
  if (atom.getKind() == kind::GEQ)
  {
    Node r = d_arithRewriter.rewriteIneqToBv(atom);
    if (r != atom) return TrustNode::mkTrustRewrite(atom, r, nullptr);
  }
  return TrustNode::null();
}

void TheoryArith::presolve() { d_linearSolver.presolve(); }

bool TheoryArith::ppAssert(TrustNode tin,
                           TrustSubstitutionMap& outSubstitutions)
{
  // An equality over a term that preregistration refuses is not solved
  // into a substitution: the term would vanish from the assertions into the
  // model (where it has no value), and the refusal would depend on whether
  // the equality was solved.
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{tin.getNode()};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    if (!refusalOf(cur).empty()) return false;
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  return d_linearSolver.ppAssert(tin, outSubstitutions);
}

void TheoryArith::ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
{
  if (options().arith.arithStaticLearning)
  {
    d_linearSolver.ppStaticLearn(n, learned);
  }
}

std::pair<bool, Node> TheoryArith::entailmentCheck(TNode lit)
{
  return d_linearSolver.entailmentCheck(lit);
}

void TheoryArith::notifyRestart() { d_linearSolver.notifyRestart(); }

}  // namespace quzo::internal::theory::arith
