/*
 * The theory engine's model queries, the check of the asserted facts
 * against a model, and the entailment check through Boolean structure.
 */
#include "theory/theory_engine.h"

#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/combination_engine.h"
#include "theory/relevance_manager.h"
#include "theory/theory_model.h"

namespace quzo::internal::theory
{

TheoryModel* TheoryEngine::getBuiltModel()
{
  if (!options().smt.produceModels)
  {
    throw ModalException("Cannot get the model when produce-models is off.");
  }
  if (!d_combinationEngine->buildModel()) return nullptr;
  return d_combinationEngine->getModel();
}

bool TheoryEngine::isModelBuilt() const
{
  return d_combinationEngine->isModelBuilt();
}

void TheoryEngine::checkTheoryAssertionsWithModel(bool hardFailure)
{
  std::stringstream error;
  bool failed = false;
  bool relevantSuccess = false;
  std::unordered_set<TNode> relevant;
  if (d_relevanceManager != nullptr)
  {
    relevant = d_relevanceManager->getRelevantLiterals(relevantSuccess);
  }
  TheoryModel* m = getModel();
  if (m == nullptr)
  {
    throw Exception("model construction is not available yet");
  }
  for (uint32_t i = 0; i < kNumTheories; ++i)
  {
    TheoryId id = static_cast<TheoryId>(i);
    Theory* t = d_theoryTable[id];
    if (t == nullptr || !isTheoryEnabled(id)) continue;
    for (const Assertion& a : t->getFacts())
    {
      Node fact = a.d_assertion;
      if (relevantSuccess && relevant.find(fact) == relevant.end()) continue;
      Node val = m->getValue(fact);
      if (val == d_trueNode) continue;
      std::stringstream ss;
      for (const Node& c : fact)
      {
        ss << "getValue(" << c << "): " << m->getValue(c) << std::endl;
      }
      ss << " " << id << " has an asserted fact that";
      ss << (val == d_falseNode ? " the model doesn't satisfy."
                                : " the model may not satisfy.")
         << std::endl;
      ss << "The fact: " << fact << std::endl
         << "Model value: " << val << std::endl;
      if (hardFailure)
      {
        if (val == d_falseNode)
        {
          error << ss.str();
          failed = true;
        }
        else
        {
          warning() << ss.str();
        }
      }
    }
  }
  if (failed)
  {
    // A model that falsifies an asserted fact is a wrong answer of the
    // solver; it is reported to the caller rather than ending the process.
    throw Exception("Internal error detected " + error.str());
  }
}

std::unordered_set<TNode> TheoryEngine::getRelevantAssertions(bool& success)
{
  if (d_relevanceManager == nullptr)
  {
    success = false;
    return {};
  }
  return d_relevanceManager->getRelevantLiterals(success);
}

void TheoryEngine::getDifficultyMap(std::map<Node, Node>& dmap,
                                    bool includeLemmas)
{
  AlwaysAssert(d_relevanceManager != nullptr)
      << "difficulty asked for without produce-difficulty";
  d_relevanceManager->getDifficultyMap(dmap, includeLemmas);
}

bool TheoryEngine::isLegalElimination(TNode x, TNode val)
{
  if (expr::hasSubtermSummarized(val, x)) return false;
  if (val.getType() != x.getType()) return false;
  if (!options().smt.produceModels || options().smt.modelVarElimUneval)
  {
    return true;
  }
  return getModel()->isLegalElimination(x, val);
}

Node TheoryEngine::getCandidateModelValue(TNode var)
{
  if (var.isConst()) return var;
  TheoryId tid = d_env.theoryOf(var.getType());
  return d_theoryTable[tid]->getCandidateModelValue(var);
}

namespace
{

/** A pending entailment question about Boolean structure. */
struct EntailFrame
{
  EntailFrame(Node atom, bool pol, bool junction)
      : d_atom(atom), d_pol(pol), d_junction(junction)
  {
  }
  Node d_atom;
  bool d_pol;
  /** AND, OR or IMPLIES; otherwise an ITE or a Boolean equality. */
  bool d_junction;
  /** For a junction: whether it acts as a conjunction. */
  bool d_conj = false;
  /** The next child of a junction, or r of an ITE / equality. */
  uint32_t d_index = 0;
  /** For an ITE / equality: whether the operand is being checked. */
  bool d_operand = false;
  /** Explanations collected so far. */
  std::vector<Node> d_exps;
};

Node negate(TNode n)
{
  return n.getKind() == kind::NOT ? Node(n[0]) : n.notNode();
}

}  // namespace

std::pair<bool, Node> TheoryEngine::entailmentCheck(options::TheoryOfMode mode,
                                                    TNode lit)
{
  NodeManager* nm = nodeManager();
  // The recursive definition, run with an explicit stack of frames. Each
  // round either poses the question toCheck (pushing a frame for Boolean
  // structure, or asking the owning theory) or hands the last result to the
  // frame on top, which poses its next question or finishes.
  std::vector<EntailFrame> stack;
  std::pair<bool, Node> result;
  Node toCheck = lit;
  while (true)
  {
    if (!toCheck.isNull())
    {
      bool pol = toCheck.getKind() != kind::NOT;
      Node atom = pol ? toCheck : toCheck[0];
      Kind k = atom.getKind();
      if (k == kind::AND || k == kind::OR || k == kind::IMPLIES)
      {
        EntailFrame f{atom, pol, true};
        f.d_conj = pol == (k == kind::AND);
        toCheck = f.d_pol == (k == kind::IMPLIES) ? negate(atom[0]) : atom[0];
        stack.push_back(std::move(f));
      }
      else if (k == kind::ITE ||
               (k == kind::EQUAL && atom[0].getType().isBoolean()))
      {
        stack.push_back(EntailFrame{atom, pol, false});
        toCheck = atom[0];
      }
      else
      {
        TheoryId tid = Theory::theoryOf(atom, mode, THEORY_UF);
        result = d_theoryTable[tid]->entailmentCheck(toCheck);
        toCheck = Node::null();
      }
      continue;
    }
    if (stack.empty()) return result;
    EntailFrame& f = stack.back();
    bool done = false;
    if (f.d_junction)
    {
      if (f.d_conj && !result.first)
      {
        result = {false, Node::null()};
        done = true;
      }
      else if (!f.d_conj && result.first)
      {
        done = true;
      }
      else
      {
        if (f.d_conj) f.d_exps.push_back(result.second);
        if (++f.d_index < f.d_atom.getNumChildren())
        {
          Node c = f.d_atom[f.d_index];
          bool neg = f.d_pol ==
                     (f.d_atom.getKind() == kind::IMPLIES && f.d_index == 0);
          toCheck = neg ? negate(c) : c;
        }
        else
        {
          result = f.d_conj ? std::make_pair(true, nm->mkAnd(f.d_exps))
                            : std::make_pair(false, Node::null());
          done = true;
        }
      }
    }
    else if (!f.d_operand)
    {
      if (result.first)
      {
        f.d_exps.push_back(result.second);
        f.d_operand = true;
        bool isIte = f.d_atom.getKind() == kind::ITE;
        Node op = isIte ? f.d_atom[f.d_index + 1] : f.d_atom[1];
        bool neg = isIte ? !f.d_pol : f.d_pol == (f.d_index == 1);
        toCheck = neg ? negate(op) : op;
      }
      else if (++f.d_index < 2)
      {
        toCheck = negate(f.d_atom[0]);
      }
      else
      {
        result = {false, Node::null()};
        done = true;
      }
    }
    else
    {
      result = result.first
                   ? std::make_pair(true, nm->mkNode(kind::AND, f.d_exps[0],
                                                     result.second))
                   : std::make_pair(false, Node::null());
      done = true;
    }
    if (done) stack.pop_back();
  }
}

}  // namespace quzo::internal::theory
