/* Theory combination by care graphs. */
#include "theory/combination_care_graph.h"

#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "theory/care_graph.h"
#include "theory/model_manager.h"
#include "theory/shared_solver.h"
#include "theory/theory.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{

CombinationCareGraph::CombinationCareGraph(
    Env& env, TheoryEngine& te, const std::vector<Theory*>& paraTheories)
    : CombinationEngine(env, te, paraTheories)
{
}

bool CombinationCareGraph::buildModel()
{
  return d_mmanager->buildModel();
}

void CombinationCareGraph::combineTheories()
{
  CareGraph careGraph;
  for (Theory* t : d_paraTheories) t->fillCareGraph(&careGraph);
  // The lemmas follow the order of the graph, not the order of reporting.
  for (const CarePair& cp : careGraph)
  {
    Node equality = cp.d_a.eqNode(cp.d_b);
    TrustNode tsplit;
    if (d_cmbsPg != nullptr)
    {
      tsplit = d_cmbsPg->mkTrustNodeSplit(equality);
    }
    else
    {
      Node split = equality.orNode(equality.notNode());
      tsplit = TrustNode::mkTrustLemma(split, nullptr);
    }
    d_sharedSolver->sendLemma(tsplit, cp.d_theory,
                              InferenceId::COMBINATION_SPLIT);
    Node e = d_valuation.ensureLiteral(equality);
    d_te.preferPhase(e, true);
  }
}

}  // namespace quzo::internal::theory
