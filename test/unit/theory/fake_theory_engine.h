/*
 * A fake theory engine for the tests of theories: it records what the output
 * channels send (conflicts, propagations, lemmas, phase preferences,
 * resources) and answers SAT values from a map.
 */
#ifndef QUZO__TEST__UNIT__THEORY__FAKE_THEORY_ENGINE_H
#define QUZO__TEST__UNIT__THEORY__FAKE_THEORY_ENGINE_H

#include <map>
#include <utility>
#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/theory_engine_interface.h"

namespace quzo::internal::theory
{

/** Records what the channels send and answers SAT values from a map. */
class FakeEngine : public TheoryEngineInterface
{
 public:
  void conflict(const TrustNode& t, InferenceId id, TheoryId) override
  {
    d_conflicts.push_back({t.getNode(), id});
  }
  bool propagate(TNode lit, TheoryId) override
  {
    d_propagated.push_back(lit);
    return !d_inConflict;
  }
  void lemma(const TrustNode& t, InferenceId id, LemmaFlag, TheoryId) override
  {
    d_lemmas.push_back({t.getNode(), id});
  }
  void requestLemmaAtoms(TNode, TheoryId) override { ++d_sendAtoms; }
  void preferPhase(TNode lit, bool pol) override
  {
    d_phases.push_back({lit, pol});
  }
  void setModelUnsound(TheoryId, IncompleteId) override {}
  void setRefutationUnsound(TheoryId, IncompleteId) override {}
  void spendResource(Resource r) override { ++d_spent[r]; }
  bool isInterrupted() const override { return d_interrupted; }
  void markOutputChannelUsed() override {}
  bool isSatLiteral(TNode) const override { return true; }
  Node getSatValue(TNode n) const override
  {
    auto it = d_values.find(n);
    if (it == d_values.end()) return Node::null();
    return NodeManager::currentNodeManager()->mkConst(it->second);
  }
  bool hasSatValue(TNode n, bool& v) const override
  {
    auto it = d_values.find(n);
    if (it == d_values.end()) return false;
    v = it->second;
    return true;
  }
  bool hasSatValue(TNode n) const override { return d_values.count(n) != 0; }
  EqualityStatus getEqualityStatus(TNode, TNode) override { return d_status; }
  Node getCandidateModelValue(TNode) override { return Node::null(); }
  TheoryModel* getModel() override { return nullptr; }
  SortInference* getSortInference() override { return nullptr; }
  Node ensureLiteral(TNode n) override { return n; }
  Node getPreprocessedTerm(TNode n) override { return n; }
  Node getPreprocessedTerm(TNode n, std::vector<Node>&,
                           std::vector<Node>&) override
  {
    return n;
  }
  bool isDecision(Node) const override { return false; }
  bool isFixed(TNode) const override { return false; }
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode, TNode) override
  {
    return {false, Node::null()};
  }
  bool needCheck() const override { return false; }
  bool isRelevant(Node) const override { return true; }
  /** Refuses a term that contains the variable, or one of another type. */
  bool isLegalElimination(TNode x, TNode v) override
  {
    return !expr::hasSubterm(v, x) && x.getType() == v.getType();
  }
  const FactList& getFacts(TheoryId) const override { return *d_facts; }

  std::vector<std::pair<Node, InferenceId>> d_conflicts, d_lemmas;
  std::vector<Node> d_propagated;
  std::vector<std::pair<Node, bool>> d_phases;
  std::map<Resource, int> d_spent;
  std::map<Node, bool> d_values;
  int d_sendAtoms = 0;
  bool d_inConflict = false;
  bool d_interrupted = false;
  EqualityStatus d_status = EqualityStatus::EQUALITY_UNKNOWN;
  const FactList* d_facts = nullptr;
};

}  // namespace quzo::internal::theory

#endif
