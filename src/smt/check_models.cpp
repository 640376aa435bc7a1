/* Model checking after a satisfiable answer. */
#include "smt/check_models.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "options/options.h"
#include "smt/env.h"
#include "smt/expand_definitions.h"
#include "support/exception.h"
#include "theory/substitution_map.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::smt
{

namespace
{

/**
 * The theories of c, of its subterms and of their types, each once, in
 * order of discovery. Operators of parameterized kinds are not entered.
 */
std::vector<theory::TheoryId> collectTheories(const Env& env, TNode c)
{
  std::vector<theory::TheoryId> out;
  auto add = [&out](theory::TheoryId id)
  {
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  };
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{c};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    theory::TheoryId tt = env.theoryOf(cur);
    add(tt);
    theory::TheoryId ty = env.theoryOf(cur.getType());
    if (ty != tt) add(ty);
    for (TNode child : cur)
    {
      stack.push_back(child);
    }
  }
  return out;
}

}  // namespace

CheckModels::CheckModels(Env& env) : EnvObj(env) {}

CheckModels::~CheckModels() = default;

void CheckModels::checkModel(theory::TheoryModel* m,
                             const context::CDList<Node>& al,
                             bool hardFailure)
{
  Node heap;
  Node nil;
  if (m->getSepHeap(heap, nil))
  {
    throw RecoverableModalException(
        "Cannot run check-model on a model with a separation logic heap.");
  }
  if (options().quantifiers.fmfFun)
  {
    warning() << "Running check-model is not guaranteed to pass when fmf-fun "
                 "is enabled."
              << std::endl;
    hardFailure = false;
  }
  ExpandDefs expander(d_env);
  std::unordered_map<Node, Node> cache;
  theory::SubstitutionMap& sm = d_env.getTopLevelSubstitutions()->get();
  std::vector<Node> nonConst;
  std::ostream& v1 = verbose(1);
  for (const Node& a : al)
  {
    v1 << "SolverEngine::checkModel(): checking assertion " << a << std::endl;
    Node n = sm.apply(a);
    v1 << "SolverEngine::checkModel(): -- substitutes to " << n << std::endl;
    n = expander.expandDefinitions(n, cache);
    v1 << "SolverEngine::checkModel(): -- expands to " << n << std::endl;
    n = rewrite(n);
    v1 << "SolverEngine::checkModel(): -- rewrites to " << n << std::endl;
    Node val = m->getValue(n);
    v1 << "SolverEngine::checkModel(): -- get value : " << val << std::endl;
    if (val.isConst() && val.getType().isBoolean() && val.getConst<bool>())
    {
      continue;
    }
    if (!val.isConst())
    {
      warning() << "Warning : SolverEngine::checkModel(): cannot check "
                   "simplified assertion : "
                << val << std::endl;
      nonConst.push_back(val);
      continue;
    }
    v1 << "SolverEngine::checkModel(): *** PROBLEM: EXPECTED `TRUE' ***"
       << std::endl;
    std::stringstream head;
    head << "SolverEngine::checkModel(): "
         << "ERRORS SATISFYING ASSERTIONS WITH MODEL";
    std::stringstream details;
    details << ":" << std::endl
            << "assertion:     " << a << std::endl
            << "simplifies to: " << val << std::endl
            << "expected `true'." << std::endl
            << "Run with `--check-models -v' for additional diagnostics.";
    if (hardFailure)
    {
      // The culprit: the first false conjunct, followed down nested
      // conjunctions; a conjunction without a false conjunct stays.
      Node c = n;
      while (c.getKind() == kind::AND)
      {
        Node next;
        for (const Node& conj : c)
        {
          if (m->getValue(conj) == val)
          {
            next = conj;
            break;
          }
        }
        if (next.isNull()) break;
        c = next;
      }
      std::vector<theory::TheoryId> ths = collectTheories(d_env, c);
      std::sort(ths.begin(), ths.end());
      head << " {";
      for (theory::TheoryId id : ths)
      {
        if (id != theory::THEORY_BOOL) head << " " << id;
      }
      head << " }";
      throw theory::ModelCheckException("Internal error detected "
                                        + head.str() + details.str());
    }
    warning() << head.str() << details.str() << std::endl;
  }
  if (nonConst.empty())
  {
    v1 << "SolverEngine::checkModel(): all assertions checked out OK !"
       << std::endl;
  }
}

}  // namespace quzo::internal::smt
