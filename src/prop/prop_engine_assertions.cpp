/*
 * The road of formulas into the SAT solver: the preprocessed input, the
 * theories' lemmas and conflicts with the skolem lemmas of their
 * preprocessing, preprocessed terms that the theories want as literals,
 * and the top-level substitutions of preprocessing. Prints the output tags
 * "lemmas" and "subs".
 */
#include "prop/prop_engine.h"

#include <ostream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "proof/trust_id.h"
#include "prop/cnf_stream.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"
#include "util/resource_manager.h"

namespace quzo::internal::prop
{

using theory::InferenceId;
using theory::SkolemLemma;

bool PropEngine::inAssumptionsMode() const
{
  return options().smt.unsatCoresMode == options::UnsatCoresMode::ASSUMPTIONS;
}

void PropEngine::assertNode(InferenceId, TNode formula, bool negated,
                            bool removable, bool input, ProofGenerator*)
{
  if (!input || !inAssumptionsMode())
  {
    d_cnfStream->addFormula(formula, removable, negated);
    return;
  }
  d_cnfStream->ensureLiteral(formula);
  d_assumptionFormulas.push_back(negated ? formula.notNode() : Node(formula));
}

void PropEngine::addInputFormulas(const std::vector<Node>& assertions,
                                  const std::map<size_t, Node>& skolems)
{
  // Input arrives between checks, while the trail may still hold the last
  // model's decisions; the theories and the decision engine take it at the
  // root.
  d_satSolver->resetTrail();
  d_theoryProxy->notifyInputAssertions(assertions, skolems);
  int64_t atomsBefore = d_cnfStream->atomCount();
  ResourceManager* rm = resourceManager();
  for (const Node& a : assertions)
  {
    if (rm != nullptr) rm->pollLimits();
    assertNode(InferenceId::INPUT, a, false, false, true, nullptr);
  }
  if (!assertions.empty())
  {
    d_numInputAtoms += d_cnfStream->atomCount() - atomsBefore;
  }
}

void PropEngine::assertTrustedLemma(InferenceId id, const TrustNode& lemma,
                                    bool removable)
{
  Node node = lemma.getNode();
  if (isOutputOn(options::OutputTag::LEMMAS))
  {
    output(options::OutputTag::LEMMAS)
        << "(lemma " << SkolemManager::expandSkolems(node) << " :source " << id
        << ")" << std::endl;
  }
  TrustNode tlemma = lemma;
  if (d_env.isSatProofProducing() && !d_env.isTheoryProofProducing() &&
      lemma.getGenerator() == nullptr)
  {
    d_lemmaProof->addTrustedStep(lemma.getProven(), TrustId::THEORY_LEMMA, {},
                                 {});
    tlemma = TrustNode::mkWithGenerator(lemma, d_lemmaProof.get());
  }
  assertNode(id, node, tlemma.getKind() == TrustNodeKind::CONFLICT, removable,
             false, tlemma.getGenerator());
}

void PropEngine::assertLemmasAndSkolems(InferenceId id, const TrustNode& lemma,
                                        const std::vector<SkolemLemma>& skolems,
                                        bool removable, bool inprocess,
                                        bool local)
{
  for (const SkolemLemma& s : skolems)
  {
    d_theoryProxy->addSkolemDefinition(s.getProven(), s.d_skolem);
  }
  TrustNode tlemma = lemma;
  if (!tlemma.isNull())
  {
    if (inprocess &&
        options().theory.lemmaInprocess != options::LemmaInprocessMode::NONE)
    {
      tlemma = d_theoryProxy->inprocessLemma(tlemma);
    }
    assertTrustedLemma(id, tlemma, removable);
  }
  for (const SkolemLemma& s : skolems)
  {
    assertTrustedLemma(InferenceId::THEORY_PP_SKOLEM_LEM, s.d_lemma, removable);
  }
  if (!tlemma.isNull())
  {
    d_theoryProxy->registerAssertion(tlemma.getProven(), TNode::null(), true,
                                     local);
  }
  for (const SkolemLemma& s : skolems)
  {
    d_theoryProxy->registerAssertion(s.getProven(), s.d_skolem, true, local);
  }
}

void PropEngine::assertLemma(InferenceId id, const TrustNode& lemma,
                             theory::LemmaFlag p)
{
  bool removable = theory::isLemmaFlagRemovable(p);
  bool inprocess = theory::isLemmaFlagInprocess(p);
  bool local = theory::isLemmaFlagLocal(p);
  std::vector<SkolemLemma> skolems;
  TrustNode plemma = d_theoryProxy->preprocessLemma(lemma, skolems);
  if (d_env.isTheoryProofProducing() &&
      options().proof.proofCheck == options::ProofCheckMode::EAGER)
  {
    plemma.debugCheckClosed(options(), "te-proof-debug", "TheoryEngine::lemma");
    for (const SkolemLemma& s : skolems)
    {
      s.d_lemma.debugCheckClosed(options(), "te-proof-debug",
                                 "TheoryEngine::lemma_new");
    }
  }
  assertLemmasAndSkolems(id, plemma, skolems, removable, inprocess, local);
}

Node PropEngine::preprocessTerm(TNode term)
{
  std::vector<SkolemLemma> skolems;
  TrustNode tpp = d_theoryProxy->preprocess(term, skolems);
  assertLemmasAndSkolems(InferenceId::THEORY_PP_SKOLEM_LEM, TrustNode::null(),
                         skolems, false, false, false);
  return tpp.isNull() ? Node(term) : tpp.getNode();
}

Node PropEngine::preprocessTerm(TNode term, std::vector<Node>& skolemDefs,
                                std::vector<Node>& skolems)
{
  Node result = preprocessTerm(term);
  std::vector<Node> workSkolems;
  std::vector<Node> workDefs;
  d_theoryProxy->getSkolemsWithDefinitions(result, workDefs, workSkolems);
  std::unordered_set<Node> done(skolems.begin(), skolems.end());
  // The work lists grow while they are walked.
  for (size_t i = 0; i < workSkolems.size(); ++i)
  {
    Node k = workSkolems[i];
    if (!done.insert(k).second)
    {
      continue;
    }
    Node def = preprocessTerm(workDefs[i]);
    skolemDefs.push_back(def);
    skolems.push_back(k);
    d_theoryProxy->getSkolemsWithDefinitions(def, workDefs, workSkolems);
  }
  return result;
}

Node PropEngine::ensureLiteral(TNode term)
{
  Node pterm = preprocessTerm(term);
  d_cnfStream->ensureLiteral(pterm);
  return pterm;
}

TrustNode PropEngine::preprocess(TNode term, std::vector<SkolemLemma>& lemmas)
{
  return d_theoryProxy->preprocess(term, lemmas);
}

TrustNode PropEngine::removeTermFormulas(TNode term,
                                         std::vector<SkolemLemma>& lemmas)
{
  return d_theoryProxy->removeTermFormulas(term, lemmas);
}

void PropEngine::notifySubstitution(const Node& lhs, const Node& rhs)
{
  d_theoryProxy->notifySubstitution(lhs, rhs);
  if (isOutputOn(options::OutputTag::SUBS))
  {
    Node eq = nodeManager()->mkNode(kind::EQUAL, lhs, rhs);
    output(options::OutputTag::SUBS)
        << "(substitution " << SkolemManager::expandSkolems(eq) << ")"
        << std::endl;
  }
}

}  // namespace quzo::internal::prop
