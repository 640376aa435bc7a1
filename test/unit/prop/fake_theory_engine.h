/*
 * A scripted theory side for the propositional engine: it records
 * pre-registrations, facts and checks, and answers propagations,
 * explanations, decision requests, preprocessing and solving from tables
 * that a test fills. Callbacks let a test act during a check (send lemmas,
 * for instance).
 */
#ifndef QUZO__TEST__UNIT__PROP__FAKE_THEORY_ENGINE_H
#define QUZO__TEST__UNIT__PROP__FAKE_THEORY_ENGINE_H

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "prop/prop_theory_interface.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::prop::test
{

class FakeTheoryEngine : public PropTheoryInterface
{
 public:
  void presolve() override { ++presolves; }
  void postsolve(SatValue r) override { postsolves.push_back(r); }
  void notifyRestart() override { ++restarts; }
  void notifyPreprocessedAssertions(const std::vector<Node>& as) override
  {
    preprocessed.insert(preprocessed.end(), as.begin(), as.end());
  }
  void preRegister(TNode atom) override
  {
    preregistered.push_back(atom);
    if (onPreRegister) onPreRegister(atom);
  }
  void assertFact(TNode literal) override { facts.push_back(literal); }
  void check(theory::Theory::Effort e) override
  {
    checks.push_back(e);
    if (onCheck) onCheck(e);
  }
  bool needCheck() const override { return needsCheck; }
  void getPropagatedLiterals(std::vector<TNode>& out) override
  {
    out.insert(out.end(), propagations.begin(), propagations.end());
    propagations.clear();
  }
  TrustNode getExplanation(TNode literal) override
  {
    return TrustNode::mkTrustPropExp(literal, explanations.at(literal));
  }
  Node getNextDecisionRequest() override
  {
    if (decisionRequests.empty()) return Node::null();
    Node n = decisionRequests.front();
    decisionRequests.pop_front();
    return n;
  }
  void spendResource(Resource r) override { spent[r]++; }
  TrustNode preprocess(TNode term,
                       std::vector<theory::SkolemLemma>& lemmas) override
  {
    auto it = rewrites.find(term);
    if (it == rewrites.end()) return TrustNode::null();
    lemmas.insert(lemmas.end(), skolemLemmas.begin(), skolemLemmas.end());
    return TrustNode::mkTrustRewrite(term, it->second);
  }
  TrustNode preprocessLemma(const TrustNode& lemma,
                            std::vector<theory::SkolemLemma>& lemmas) override
  {
    lemmas.insert(lemmas.end(), skolemLemmas.begin(), skolemLemmas.end());
    return lemma;
  }
  TrustNode removeTermFormulas(TNode,
                               std::vector<theory::SkolemLemma>&) override
  {
    return TrustNode::null();
  }
  bool solve(const TrustNode& lit, theory::TrustSubstitutionMap& out) override
  {
    auto it = solutions.find(lit.getProven());
    if (it == solutions.end()) return false;
    out.addSubstitution(it->second.first, it->second.second);
    return true;
  }
  bool isModelUnsound() const override { return modelUnsound; }
  theory::IncompleteId getModelUnsoundId() const override
  {
    return theory::IncompleteId::UNPROCESSED_THEORY_CONFLICT;
  }
  bool isRefutationUnsound() const override { return false; }
  theory::IncompleteId getRefutationUnsoundId() const override
  {
    return theory::IncompleteId::NONE;
  }

  // Scripted answers.
  std::vector<Node> propagations;
  std::map<Node, Node> explanations;
  std::deque<Node> decisionRequests;
  std::map<Node, Node> rewrites;
  std::vector<theory::SkolemLemma> skolemLemmas;
  std::map<Node, std::pair<Node, Node>> solutions;
  bool needsCheck = false;
  bool modelUnsound = false;
  std::function<void(theory::Theory::Effort)> onCheck;
  std::function<void(TNode)> onPreRegister;

  // Records.
  int presolves = 0;
  int restarts = 0;
  std::vector<SatValue> postsolves;
  std::vector<Node> preprocessed;
  std::vector<Node> preregistered;
  std::vector<Node> facts;
  std::vector<theory::Theory::Effort> checks;
  std::map<Resource, int> spent;
};

}  // namespace quzo::internal::prop::test

#endif
