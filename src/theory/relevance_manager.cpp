/* Relevance of atoms under the current assignment. */
#include "theory/relevance_manager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "expr/node_algorithm.h"
#include "expr/term_context_stack.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/difficulty_manager.h"

namespace quzo::internal::theory
{

size_t RelevanceManager::TermPolHash::operator()(const TermPol& p) const
{
  return std::hash<Node>()(p.first) * 3 + p.second;
}

RelevanceManager::RelevanceManager(Env& env, TheoryEngineInterface* engine)
    : TheoryEngineModule(env, engine, "RelevanceManager"),
      d_valuation(engine),
      d_formulas(env.getUserContext()),
      d_atomIndex(env.getUserContext()),
      d_relevantLiterals(env.getContext()),
      d_inFullCheck(false),
      d_fullCheckFailed(false),
      d_lastSucceeded(false),
      d_trackSources(false),
      d_splitConjunctions(true),
      d_relevanceSource(env.getContext()),
      d_justifyCache(env.getContext())
{
  if (options().smt.produceDifficulty)
  {
    d_difficultyManager = std::make_unique<DifficultyManager>(env, this);
    d_trackSources = true;
    d_splitConjunctions = false;
  }
}

RelevanceManager::~RelevanceManager() = default;

void RelevanceManager::check(Theory::Effort effort)
{
  if (effort == Theory::EFFORT_FULL)
  {
    d_inFullCheck = true;
    d_fullCheckFailed = false;
  }
}

void RelevanceManager::postCheck(Theory::Effort)
{
  d_inFullCheck = false;
}

void RelevanceManager::notifyLemma(TNode n, InferenceId, LemmaFlag p,
                                   const std::vector<Node>& skAsserts,
                                   const std::vector<Node>&)
{
  if (options().theory.relevanceFilter && isLemmaFlagNeedsJustify(p))
  {
    registerAssertion(n, false);
    registerAssertions(skAsserts, false);
  }
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->recordLemma(n, d_inFullCheck);
  }
}

bool RelevanceManager::needsCandidateModel()
{
  return d_difficultyManager != nullptr &&
         d_difficultyManager->wantsCandidateModel();
}

void RelevanceManager::notifyCandidateModel(TheoryModel* m)
{
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->checkCandidateModel(m);
  }
}

void RelevanceManager::registerAssertions(const std::vector<Node>& assertions,
                                          bool isInput)
{
  // Top-level conjunctions are split breadth-first, after the unsplit
  // formulas of the batch.
  std::vector<Node> work;
  for (const Node& a : assertions)
  {
    if (d_splitConjunctions && a.getKind() == kind::AND)
    {
      work.insert(work.end(), a.begin(), a.end());
    }
    else
    {
      d_formulas.push_back(a);
      indexAtomsOf(a);
    }
  }
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node cur = work[i];
    if (d_splitConjunctions && cur.getKind() == kind::AND)
    {
      work.insert(work.end(), cur.begin(), cur.end());
    }
    else
    {
      d_formulas.push_back(cur);
      indexAtomsOf(cur);
    }
  }
  if (isInput && d_difficultyManager != nullptr)
  {
    d_difficultyManager->addInputAssertions(assertions);
  }
}

void RelevanceManager::registerAssertion(const Node& assertion, bool isInput)
{
  registerAssertions({assertion}, isInput);
}

void RelevanceManager::indexAtomsOf(const Node& formula)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{formula};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    if (expr::isBooleanConnective(cur))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
      continue;
    }
    getFormulasContaining(cur, true)->push_back(formula);
  }
}

std::shared_ptr<RelevanceManager::FormulaList>
RelevanceManager::getFormulasContaining(TNode atom, bool create)
{
  auto it = d_atomIndex.find(atom);
  if (it != d_atomIndex.end()) return it->second;
  if (!create) return nullptr;
  auto list = std::make_shared<FormulaList>(userContext());
  d_atomIndex.insert(atom, list);
  return list;
}

bool RelevanceManager::combineChildValue(const TermPol& parent,
                                         std::vector<int32_t>& vec, size_t k,
                                         int32_t u)
{
  TNode t = parent.first;
  size_t nchildren = t.getNumChildren();
  auto store = [&](int32_t x)
  {
    d_justifyCache.insert(parent, x);
    return false;
  };
  auto anyZero = [&]()
  { return std::find(vec.begin(), vec.end(), 0) != vec.end(); };
  switch (t.getKind())
  {
    case kind::NOT:
      return store(-u);
    case kind::AND:
      if (u == -1) return store(-1);
      vec.push_back(u);
      if (vec.size() == nchildren) return store(anyZero() ? 0 : 1);
      return true;
    case kind::OR:
      if (u == 1) return store(1);
      vec.push_back(u);
      if (vec.size() == nchildren) return store(anyZero() ? 0 : -1);
      return true;
    case kind::IMPLIES:
      if ((k == 0 && u == -1) || (k > 0 && u == 1)) return store(1);
      vec.push_back(u);
      if (vec.size() == nchildren) return store(anyZero() ? 0 : -1);
      return true;
    case kind::ITE:
      if (u == 0) return store(0);
      if (k == 0)
      {
        // A false condition skips the then branch (index 1).
        vec.push_back(u);
        if (u == -1) vec.push_back(0);
        return true;
      }
      return store(u);
    case kind::XOR:
    case kind::EQUAL:
      if (u == 0) return store(0);
      if (k == 0)
      {
        vec.push_back(u);
        return true;
      }
      if (t.getKind() == kind::EQUAL) return store(u == vec[0] ? 1 : -1);
      return store(-u == vec[0] ? 1 : -1);
    default:
      break;
  }
  Unreachable() << "RelevanceManager: not a Boolean connective: " << t;
}

int32_t RelevanceManager::justifyFormula(const Node& n)
{
  TCtxStack stack(&d_polarityContext);
  std::unordered_map<TermPol, std::vector<int32_t>, TermPolHash> inProgress;
  std::unordered_set<TermPol, TermPolHash> undetermined;
  stack.pushInitial(n);
  while (!stack.empty())
  {
    TermPol cur = stack.getCurrent();
    auto cit = d_justifyCache.find(cur);
    if (cit != d_justifyCache.end() &&
        (cit->second != 0 || undetermined.count(cur) > 0))
    {
      stack.pop();
      continue;
    }
    const Node& t = cur.first;
    uint32_t p = cur.second;
    auto pit = inProgress.find(cur);
    if (pit != inProgress.end())
    {
      std::vector<int32_t>& vec = pit->second;
      size_t k = vec.size();
      TermPol child(t[k], d_polarityContext.getChildValue(t, p, k));
      auto chit = d_justifyCache.find(child);
      Assert(chit != d_justifyCache.end()) << "child left unjustified";
      if (combineChildValue(cur, vec, k, chit->second))
      {
        stack.pushChild(t, p, vec.size());
      }
      else
      {
        stack.pop();
        if (d_justifyCache.find(cur)->second == 0) undetermined.insert(cur);
        inProgress.erase(pit);
      }
      continue;
    }
    if (expr::isBooleanConnective(t))
    {
      inProgress.emplace(cur, std::vector<int32_t>());
      stack.pushChild(t, p, 0);
      continue;
    }
    stack.pop();
    bool value;
    if (d_valuation.hasSatValue(t, value))
    {
      bool hasPol, pol;
      PolarityTermContext::splitValue(p, hasPol, pol);
      if (!hasPol || pol == value)
      {
        d_relevantLiterals.insert(t);
        if (d_trackSources) d_relevanceSource.insert(t, n);
      }
      d_justifyCache.insert(cur, value ? 1 : -1);
    }
    else
    {
      d_justifyCache.insert(cur, 0);
      undetermined.insert(cur);
    }
  }
  return d_justifyCache.find(TermPol(n, 2))->second;
}

void RelevanceManager::computeRelevance()
{
  for (const Node& f : d_formulas)
  {
    if (!computeRelevanceOf(f))
    {
      d_lastSucceeded = false;
      return;
    }
  }
  d_lastSucceeded = !d_fullCheckFailed;
}

bool RelevanceManager::computeRelevanceOf(const Node& formula)
{
  int32_t v = justifyFormula(formula);
  if (v == -1 && d_inFullCheck)
  {
    // A watched formula is false: relevance cannot be trusted until the
    // next full check opens.
    if (isVerboseOn(2))
    {
      verbose(2) << "RelevanceManager::computeRelevance: WARNING: failed to "
                    "justify "
                 << formula << std::endl;
    }
    d_fullCheckFailed = true;
    return false;
  }
  return true;
}

bool RelevanceManager::isLiteralRelevant(TNode lit)
{
  if (d_fullCheckFailed)
  {
    d_lastSucceeded = false;
    return true;
  }
  computeRelevance();
  if (!d_lastSucceeded) return true;
  while (lit.getKind() == kind::NOT) lit = lit[0];
  return d_relevantLiterals.contains(lit);
}

std::unordered_set<TNode> RelevanceManager::getRelevantLiterals(bool& success)
{
  d_inFullCheck = true;
  d_fullCheckFailed = false;
  computeRelevance();
  success = d_lastSucceeded;
  std::unordered_set<TNode> result;
  if (success)
  {
    for (const Node& a : d_relevantLiterals) result.insert(a);
  }
  d_inFullCheck = false;
  return result;
}

Node RelevanceManager::findRelevanceSource(TNode lit)
{
  while (lit.getKind() == kind::NOT) lit = lit[0];
  std::shared_ptr<FormulaList> formulas = getFormulasContaining(lit, false);
  size_t next = 0;
  while (true)
  {
    auto it = d_relevanceSource.find(lit);
    if (it != d_relevanceSource.end()) return it->second;
    if (formulas == nullptr || next >= formulas->size()) return Node::null();
    computeRelevanceOf((*formulas)[next]);
    ++next;
  }
}

void RelevanceManager::getDifficultyMap(std::map<Node, Node>& dmap,
                                        bool includeLemmas)
{
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->getDifficultyMap(dmap, includeLemmas);
  }
}

}  // namespace quzo::internal::theory
