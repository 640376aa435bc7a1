/*
 * The theory model: set-up, kind settings, the assertions made while a
 * model is prepared, the records of the model builder and the queries.
 * Evaluation is in theory_model_values.cpp.
 */
#include "theory/theory_model.h"

#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/logic_info.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

TheoryModel::TheoryModel(Env& env, std::string name, bool enableFunctionValues)
    : EnvObj(env),
      d_name(std::move(name)),
      d_functionValuesEnabled(enableFunctionValues)
{
  d_true = nodeManager()->mkConst(true);
  d_false = nodeManager()->mkConst(false);
}

TheoryModel::~TheoryModel() = default;

bool TheoryModel::isHigherOrder() const
{
  return d_env.getLogicInfo().isHigherOrder();
}

void TheoryModel::finishInit(eq::EqualityEngine* ee)
{
  Assert(ee != nullptr) << "the model needs an equality engine";
  d_equalityEngine = ee;
  d_equalityEngine->addFunctionKind(kind::APPLY_UF, false, isHigherOrder());
  d_equalityEngine->addFunctionKind(kind::HO_APPLY);
  d_equalityEngine->addFunctionKind(kind::SELECT);
  d_equalityEngine->addFunctionKind(kind::APPLY_CONSTRUCTOR);
  d_equalityEngine->addFunctionKind(kind::APPLY_SELECTOR);
  d_equalityEngine->addFunctionKind(kind::APPLY_TESTER);
  d_equalityEngine->addFunctionKind(kind::SEQ_NTH);
  if (!d_functionValuesEnabled)
  {
    d_semiEvaluatedKinds.insert(kind::APPLY_UF);
  }
  d_irrelevantKinds.insert(kind::EQUAL);
  d_irrelevantKinds.insert(kind::NOT);
}

void TheoryModel::reset()
{
  d_keptSubstitutions.reset();
  d_valueCache.clear();
  d_semiEvalIndexBuilt = false;
  d_semiEvalIndex.clear();
  d_functionValueIndex.clear();
  d_sepHeap = Node::null();
  d_sepNil = Node::null();
  d_repMap.clear();
  d_exclusionSets.clear();
  d_exclusionHead.clear();
  d_exclusionMembers.clear();
  d_repSet.clear();
  d_ufApplications.clear();
  d_hoApplications.clear();
  d_recordedApplications.clear();
  d_functionValues.clear();
  d_modelCoreInUse = false;
  d_modelCoreSymbols.clear();
}

/* ---- Kind settings ---- */

void TheoryModel::addUnevaluatedKind(Kind k)
{
  d_unevaluatedKinds.insert(k);
}

void TheoryModel::addSemiEvaluatedKind(Kind k)
{
  d_semiEvaluatedKinds.insert(k);
}

void TheoryModel::addIrrelevantKind(Kind k)
{
  d_irrelevantKinds.insert(k);
}

bool TheoryModel::isLegalElimination(TNode, TNode t)
{
  return !expr::hasSubtermOfKinds(d_unevaluatedKinds, t);
}

/* ---- Assertions ---- */

bool TheoryModel::assertEquality(TNode a, TNode b, bool polarity)
{
  Assert(d_equalityEngine != nullptr) << "model used before finishInit";
  if (a == b && polarity) return true;
  Node eq = NodeManager::mkNode(kind::EQUAL, a, b);
  d_equalityEngine->assertEquality(eq, polarity, Node::null());
  return d_equalityEngine->consistent();
}

bool TheoryModel::assertPredicate(TNode atom, bool polarity)
{
  Assert(d_equalityEngine != nullptr) << "model used before finishInit";
  if ((atom == d_true && polarity) || (atom == d_false && !polarity))
  {
    return true;
  }
  if (atom.getKind() == kind::EQUAL)
  {
    d_equalityEngine->assertEquality(atom, polarity, Node::null());
  }
  else
  {
    d_equalityEngine->assertPredicate(atom, polarity, Node::null());
  }
  return d_equalityEngine->consistent();
}

bool TheoryModel::assertEqualityClasses(const eq::EqualityEngine* ee,
                                        const std::set<Node>* termSet)
{
  Assert(d_equalityEngine != nullptr) << "model used before finishInit";
  for (eq::EqClassesIterator eqcs(ee); !eqcs.isFinished(); ++eqcs)
  {
    Node eqc = *eqcs;
    bool predicate = false;
    bool predTrue = false;
    bool predFalse = false;
    if (eqc.getType().isBoolean())
    {
      predicate = true;
      predTrue = ee->hasTerm(d_true) && ee->areEqual(eqc, d_true);
      predFalse = ee->hasTerm(d_false) && ee->areEqual(eqc, d_false);
    }
    bool first = true;
    Node rep;
    for (eq::EqClassIterator it(eqc, ee); !it.isFinished(); ++it)
    {
      Node n = *it;
      if (termSet != nullptr && termSet->find(n) == termSet->end() &&
          !n.isConst())
      {
        continue;
      }
      if (predicate)
      {
        if (predTrue || predFalse)
        {
          if (!assertPredicate(n, predTrue)) return false;
        }
        else if (first)
        {
          rep = n;
          first = false;
        }
        else
        {
          Node eq = NodeManager::mkNode(kind::EQUAL, n, rep);
          d_equalityEngine->assertEquality(eq, true, Node::null());
          if (!d_equalityEngine->consistent()) return false;
        }
      }
      else if (first)
      {
        rep = n;
        if (rep.getType().isFirstClass())
        {
          d_equalityEngine->addTermInternal(rep);
        }
        first = false;
      }
      else if (!assertEquality(n, rep, true))
      {
        return false;
      }
    }
  }
  return true;
}

void TheoryModel::assertRepresentative(TNode n)
{
  d_repMap[n] = n;
}

void TheoryModel::setExclusionGroup(const std::vector<Node>& group,
                                    const std::vector<Node>& excluded)
{
  if (group.empty()) return;
  const Node& h = group[0];
  std::vector<Node>& ex = d_exclusionSets[h];
  ex.insert(ex.end(), excluded.begin(), excluded.end());
  std::vector<Node>& members = d_exclusionMembers[h];
  for (size_t i = 1; i < group.size(); ++i)
  {
    d_exclusionHead[group[i]] = h;
    members.push_back(group[i]);
  }
}

void TheoryModel::setSepHeap(TNode heap, TNode nil)
{
  d_sepHeap = heap;
  d_sepNil = nil;
}

/* ---- Records of the model builder ---- */

void TheoryModel::recordTerm(TNode n)
{
  Kind k = n.getKind();
  if ((k == kind::APPLY_UF || k == kind::HO_APPLY) &&
      d_recordedApplications.insert(n).second)
  {
    /* An application applies one operator, so the set tells whether the
     * operator's list already holds it. */
    if (k == kind::APPLY_UF)
    {
      d_ufApplications[n.getOperator()].push_back(n);
    }
    else
    {
      d_hoApplications[n[0]].push_back(n);
    }
  }
  if (n.getType().isFunction())
  {
    /* operator[] creates an empty entry and leaves an existing list. */
    d_ufApplications[n];
    d_hoApplications[n];
  }
}

void TheoryModel::assignRepresentative(TNode r, TNode value,
                                       bool finalAssignment)
{
  if (finalAssignment && isHigherOrder() && r.getType().isFunction())
  {
    assignFunctionValue(r, value);
  }
  else
  {
    d_repMap[r] = value;
  }
  d_repSet.add(r.getType(), value);
}

void TheoryModel::assignFunctionValue(TNode f, TNode value)
{
  bool ho = isHigherOrder();
  Node v = ho ? rewrite(value) : Node(value);
  d_functionValues[f] = v;
  if (ho && d_equalityEngine->hasTerm(f))
  {
    Node r = d_equalityEngine->getRepresentative(f);
    d_repMap[r] = v;
    for (eq::EqClassIterator it(r, d_equalityEngine); !it.isFinished(); ++it)
    {
      Node m = *it;
      if (m.getKind() != kind::LAMBDA &&
          d_functionValues.find(m) == d_functionValues.end())
      {
        d_functionValues[m] = v;
      }
    }
  }
}

bool TheoryModel::hasFunctionValue(TNode f) const
{
  return d_functionValues.find(f) != d_functionValues.end();
}

std::vector<Node> TheoryModel::collectUnassignedFunctions()
{
  std::vector<Node> result;
  bool ho = isHigherOrder();
  /* Class representative to the first operator taken for it. */
  std::map<Node, Node> repOp;
  for (auto& [op, apps] : d_ufApplications)
  {
    if (op.getKind() == kind::LAMBDA || hasFunctionValue(op)) continue;
    if (!ho)
    {
      result.push_back(op);
      continue;
    }
    Node r = getRepresentative(op);
    if (hasFunctionValue(r)) continue;
    auto it = repOp.find(r);
    if (it == repOp.end())
    {
      repOp[r] = op;
      result.push_back(op);
      continue;
    }
    /* The class already has an operator: hand over the applications. Map
     * entries are stable, so holding references across inserts is safe. */
    const Node& o = it->second;
    std::vector<Node>& target = d_ufApplications[o];
    target.insert(target.end(), apps.begin(), apps.end());
    auto hit = d_hoApplications.find(op);
    if (hit != d_hoApplications.end())
    {
      std::vector<Node> hoApps = hit->second;
      std::vector<Node>& hoTarget = d_hoApplications[o];
      hoTarget.insert(hoTarget.end(), hoApps.begin(), hoApps.end());
    }
    apps.clear();
  }
  return result;
}

bool TheoryModel::hasApplications(TNode op) const
{
  return d_ufApplications.find(op) != d_ufApplications.end();
}

const std::vector<Node>& TheoryModel::getApplications(TNode op) const
{
  auto it = d_ufApplications.find(op);
  AlwaysAssert(it != d_ufApplications.end())
      << "getApplications of an operator without entry";
  return it->second;
}

bool TheoryModel::getExclusionSet(TNode n, std::vector<Node>& group,
                                  std::vector<Node>& excluded) const
{
  Node h = n;
  auto hit = d_exclusionHead.find(h);
  if (hit != d_exclusionHead.end()) h = hit->second;
  auto it = d_exclusionSets.find(h);
  if (it == d_exclusionSets.end()) return false;
  excluded.insert(excluded.end(), it->second.begin(), it->second.end());
  group.push_back(h);
  auto mit = d_exclusionMembers.find(h);
  if (mit != d_exclusionMembers.end())
  {
    group.insert(group.end(), mit->second.begin(), mit->second.end());
  }
  return true;
}

/* ---- Queries ---- */

bool TheoryModel::hasTerm(TNode a) const
{
  return d_equalityEngine->hasTerm(a);
}

Node TheoryModel::getRepresentative(TNode a) const
{
  if (!d_equalityEngine->hasTerm(a)) return a;
  Node r = d_equalityEngine->getRepresentative(a);
  auto it = d_repMap.find(r);
  return it == d_repMap.end() ? r : it->second;
}

bool TheoryModel::areEqual(TNode a, TNode b) const
{
  if (a == b) return true;
  if (!d_equalityEngine->hasTerm(a) || !d_equalityEngine->hasTerm(b))
  {
    return false;
  }
  return d_equalityEngine->areEqual(a, b);
}

bool TheoryModel::areDisequal(TNode a, TNode b) const
{
  if (!d_equalityEngine->hasTerm(a) || !d_equalityEngine->hasTerm(b))
  {
    return false;
  }
  return d_equalityEngine->areDisequal(a, b, false);
}

std::vector<Node> TheoryModel::getDomainElements(const TypeNode& t) const
{
  const std::vector<Node>* reps = d_repSet.findReps(t);
  if (reps == nullptr || reps->empty())
  {
    return {firstValue(t)};
  }
  return *reps;
}

uint64_t TheoryModel::getTypeCardinality(const TypeNode& t) const
{
  return d_repSet.hasType(t) ? d_repSet.getNumReps(t) : 1;
}

bool TheoryModel::getSepHeap(Node& heap, Node& nil) const
{
  if (d_sepHeap.isNull() || d_sepNil.isNull()) return false;
  heap = d_sepHeap;
  nil = d_sepNil;
  return true;
}

/* ---- Model core ---- */

void TheoryModel::startModelCore()
{
  d_modelCoreInUse = true;
  d_modelCoreSymbols.clear();
}

void TheoryModel::addModelCoreSymbol(TNode s)
{
  d_modelCoreSymbols.insert(s);
}

bool TheoryModel::isModelCoreSymbol(TNode s) const
{
  if (!d_modelCoreInUse) return true;
  return d_modelCoreSymbols.find(s) != d_modelCoreSymbols.end();
}

std::string TheoryModel::debugText() const
{
  std::stringstream ss;
  ss << "--- Equivalence classes:" << std::endl;
  ss << d_equalityEngine->debugPrintClasses() << std::endl;
  ss << "--- Representative map: " << std::endl;
  for (const auto& [k, v] : d_repMap)
  {
    ss << k << " -> " << v << std::endl;
  }
  ss << "---" << std::endl;
  return ss.str();
}

}  // namespace quzo::internal::theory
