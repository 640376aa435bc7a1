/* Learning, classifying and storing the literals of decision level zero. */
#include "prop/zero_level_learner.h"

#include <algorithm>
#include <ostream>

#include "context/context.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "proof/trust_node.h"
#include "prop/prop_theory_interface.h"
#include "smt/env.h"

namespace quzo::internal::prop
{

using modes::LearnedLitType;

namespace
{
/** The nodes of a hash set ordered by id, for a deterministic order. */
template <class Set>
std::vector<Node> sortedById(const Set& s)
{
  std::vector<Node> v(s.begin(), s.end());
  std::sort(v.begin(), v.end(),
            [](const Node& a, const Node& b) { return a.getId() < b.getId(); });
  return v;
}

TNode atomOf(TNode lit)
{
  return lit.getKind() == kind::NOT ? lit[0] : lit;
}
}  // namespace

ZeroLevelLearner::ZeroLevelLearner(Env& env, PropTheoryInterface* theoryEngine)
    : EnvObj(env),
      d_theoryEngine(theoryEngine),
      d_knownLevelZeroLits(env.getUserContext()),
      d_store(env.getUserContext()),
      d_aboveLevelZero(env.getContext(), false),
      d_inputAtoms(env.getUserContext()),
      d_inputTerms(env.getUserContext()),
      d_inputSymbols(env.getUserContext()),
      d_simplificationMap(env, env.getUserContext(), "ZllSimplificationMap")
{
  switch (options().smt.deepRestart)
  {
    case options::DeepRestartMode::NONE:
      break;
    case options::DeepRestartMode::INPUT:
      d_restartTypes = {LearnedLitType::INPUT};
      break;
    case options::DeepRestartMode::INPUT_AND_SOLVABLE:
      d_restartTypes = {LearnedLitType::INPUT, LearnedLitType::SOLVABLE};
      break;
    case options::DeepRestartMode::INPUT_AND_PROP:
      d_restartTypes = {LearnedLitType::INPUT, LearnedLitType::SOLVABLE,
                        LearnedLitType::CONSTANT_PROP};
      break;
    case options::DeepRestartMode::ALL:
      d_restartTypes = {LearnedLitType::INPUT, LearnedLitType::INTERNAL,
                        LearnedLitType::SOLVABLE,
                        LearnedLitType::CONSTANT_PROP};
      break;
  }
}

ZeroLevelLearner::~ZeroLevelLearner() {}

void ZeroLevelLearner::collectAtoms(TNode n, std::unordered_set<TNode>& visited,
                                    std::vector<TNode>& atoms)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (expr::isBooleanConnective(cur))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else
    {
      atoms.push_back(cur);
    }
  }
}

void ZeroLevelLearner::notifyInputAssertions(
    const std::vector<Node>& assertions)
{
  std::unordered_set<TNode> atomVisited;
  std::vector<TNode> atoms;
  std::unordered_set<TNode> termVisited;
  std::unordered_set<Node> symbols;
  // Unit literals, through nested conjunctions.
  std::vector<Node> work(assertions);
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node lit = work[i];
    if (lit.getKind() == kind::AND)
    {
      work.insert(work.end(), lit.begin(), lit.end());
      continue;
    }
    TNode atom = atomOf(lit);
    if (expr::isBooleanConnective(atom))
    {
      continue;
    }
    atomVisited.insert(atom);
    bool isTrue = lit.getKind() == kind::CONST_BOOLEAN && lit.getConst<bool>();
    if (!isTrue)
    {
      classifyLiteral(lit);
      learnLiteral(lit, LearnedLitType::PREPROCESS);
      expr::collectFreeSymbolsWithVisited(atom, symbols, termVisited);
    }
    d_knownLevelZeroLits.insert(lit);
  }
  // Atoms of the input; the visited set keeps unit atoms out.
  for (const Node& a : assertions)
  {
    collectAtoms(a, atomVisited, atoms);
  }
  for (TNode atom : atoms)
  {
    d_inputAtoms.insert(atom);
    expr::collectFreeSymbolsWithVisited(atom, symbols, termVisited);
  }
  for (const Node& t : sortedById(termVisited))
  {
    d_inputTerms.insert(t);
  }
  for (const Node& s : sortedById(symbols))
  {
    d_inputSymbols.insert(s);
  }
  d_restartThreshold =
      static_cast<uint64_t>(static_cast<double>(d_inputAtoms.size()) *
                            options().smt.deepRestartFactor);
}

LearnedLitType ZeroLevelLearner::classifyLiteral(const Node& lit)
{
  TNode atom = atomOf(lit);
  LearnedLitType type = d_inputAtoms.contains(atom) ? LearnedLitType::INPUT
                                                    : LearnedLitType::INTERNAL;
  Node s = d_simplificationMap.apply(lit, d_env.getRewriter());
  if (s.isConst())
  {
    return type;
  }
  Subs subs;
  bool processed = false;
  if (solveLiteral(s, subs))
  {
    bool allSubs = options().theory.lemmaInprocessSubs ==
                   options::LemmaInprocessSubsMode::ALL;
    for (size_t i = 0; i < subs.size(); ++i)
    {
      const Node& v = subs.d_variables[i];
      const Node& r = subs.d_replacements[i];
      if (d_inputSymbols.contains(v) && type == LearnedLitType::INTERNAL)
      {
        type = LearnedLitType::SOLVABLE;
      }
      if (allSubs || r.getNumChildren() == 0)
      {
        recordSimplification(v, r);
        processed = true;
      }
    }
    if (processed && type == LearnedLitType::SOLVABLE)
    {
      return type;
    }
  }
  if (s.getKind() == kind::EQUAL)
  {
    for (size_t i = 0; i < 2; ++i)
    {
      Node c = s[i];
      Node o = s[1 - i];
      if (c.isConst())
      {
        if (type == LearnedLitType::INTERNAL && d_inputTerms.contains(o))
        {
          type = LearnedLitType::CONSTANT_PROP;
        }
        if (!processed)
        {
          recordSimplification(o, c);
        }
        return type;
      }
      if (!processed && expr::hasSubterm(o, c))
      {
        recordSimplification(o, c);
        return type;
      }
    }
  }
  return type;
}

bool ZeroLevelLearner::solveLiteral(const Node& lit, Subs& subs)
{
  context::Context scratch;
  theory::TrustSubstitutionMap map(d_env, &scratch, "TrustSubstitutionMap");
  bool solved = d_theoryEngine->solve(TrustNode::mkTrustLemma(lit), map);
  if (solved)
  {
    for (const auto& [v, r] : map.get())
    {
      subs.add(v, r);
    }
  }
  return solved;
}

void ZeroLevelLearner::recordSimplification(const Node& x, const Node& t)
{
  if (!d_simplificationMap.get().hasSubstitution(x))
  {
    d_simplificationMap.addSubstitution(x, t);
  }
}

void ZeroLevelLearner::learnLiteral(const Node& lit, LearnedLitType type)
{
  d_store.addLiteral(lit, type);
  if (isRestartType(type))
  {
    d_assertsSinceLearned = 0;
  }
  if (isOutputOn(options::OutputTag::LEARNED_LITS))
  {
    output(options::OutputTag::LEARNED_LITS)
        << "(learned-lit " << SkolemManager::expandSkolems(lit) << " :" << type
        << ")" << std::endl;
  }
}

void ZeroLevelLearner::notifySubstitution(const Node& lhs, const Node& rhs)
{
  learnLiteral(nodeManager()->mkNode(kind::EQUAL, lhs, rhs),
               LearnedLitType::PREPROCESS_SOLVED);
}

bool ZeroLevelLearner::processAssertedLiteral(const Node& lit, int level)
{
  if (d_aboveLevelZero.get())
  {
    ++d_assertsSinceLearned;
  }
  else if (level != 0)
  {
    d_aboveLevelZero = true;
    ++d_assertsSinceLearned;
  }
  else if (!d_knownLevelZeroLits.contains(lit))
  {
    d_knownLevelZeroLits.insert(lit);
    learnLiteral(lit, classifyLiteral(lit));
    return true;
  }
  if (options().smt.deepRestart == options::DeepRestartMode::NONE)
  {
    return true;
  }
  if (hasRestartLiteral())
  {
    return d_assertsSinceLearned <= d_restartThreshold;
  }
  return true;
}

std::vector<Node> ZeroLevelLearner::getLearnedLiterals(
    LearnedLitType type) const
{
  return d_store.literals(type);
}

std::vector<Node> ZeroLevelLearner::getLearnedLiteralsForRestart() const
{
  std::vector<Node> out;
  for (LearnedLitType t : d_restartTypes)
  {
    std::vector<Node> lits = d_store.literals(t);
    out.insert(out.end(), lits.begin(), lits.end());
  }
  return out;
}

bool ZeroLevelLearner::hasRestartLiteral() const
{
  for (LearnedLitType t : d_restartTypes)
  {
    if (d_store.size(t) > 0)
    {
      return true;
    }
  }
  return false;
}

bool ZeroLevelLearner::isRestartType(LearnedLitType type) const
{
  return std::find(d_restartTypes.begin(), d_restartTypes.end(), type) !=
         d_restartTypes.end();
}

}  // namespace quzo::internal::prop
