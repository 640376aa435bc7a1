/* Subterm searches, collections, and bound and free variable analyses. */
#include "expr/node_algorithm.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "expr/attribute.h"
#include "expr/cardinality_constraint.h"
#include "expr/node_manager.h"
#include "expr/node_traversal.h"

namespace quzo::internal::expr
{

/* The cached term properties: a value and a flag saying it is valid. */
struct HasBoundVarTag
{
};
struct HasBoundVarComputedTag
{
};
struct HasClosureTag
{
};
struct HasClosureComputedTag
{
};
struct HasAbstractSubtermTag
{
};
struct HasAbstractSubtermComputedTag
{
};
using HasBoundVarAttr = Attribute<HasBoundVarTag, bool>;
using HasBoundVarComputedAttr = Attribute<HasBoundVarComputedTag, bool>;
using HasClosureAttr = Attribute<HasClosureTag, bool>;
using HasClosureComputedAttr = Attribute<HasClosureComputedTag, bool>;
struct LeafSummaryTag
{
};
using HasAbstractSubtermAttr = Attribute<HasAbstractSubtermTag, bool>;
/** See leafSummary(); 0 while not computed. */
using LeafSummaryAttr = Attribute<LeafSummaryTag, uint64_t>;
using HasAbstractSubtermComputedAttr =
    Attribute<HasAbstractSubtermComputedTag, bool>;

namespace
{

/** True when n's kind has an operator (operator or parameterized). */
bool hasOp(TNode n)
{
  return NodeManager::hasOperator(n.getKind());
}

/**
 * The operator of an application whose kind has one: the stored operator
 * child for a parameterized kind, the manager's BUILTIN operator term for an
 * operator kind. Both are kept alive elsewhere, so a weak handle suffices.
 */
TNode operatorOf(TNode n)
{
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    return TNode(n.getNodeValue()->getOperator());
  }
  return n.getNodeManager()->operatorOf(n.getKind());
}


}  // namespace

/* ---- Subterm searches ---- */

namespace
{

/**
 * The breadth-first search shared by hasSubterm and hasAnySubterm. A node is
 * created after its children, so a term with an id below minId cannot
 * contain a target whose id is at least minId: the search does not enter it.
 */
template <class IsTarget>
bool breadthFirstSearch(TNode n, bool strict, uint64_t minId,
                        IsTarget isTarget)
{
  if (!strict && isTarget(n)) return true;
  std::unordered_set<TNode> visited;
  std::vector<TNode> list{n};
  for (size_t cursor = 0; cursor < list.size(); ++cursor)
  {
    TNode cur = list[cursor];
    auto examine = [&](TNode c) -> bool
    {
      if (isTarget(c)) return true;
      if (c.getId() >= minId && visited.insert(c).second) list.push_back(c);
      return false;
    };
    for (TNode c : cur)
    {
      if (examine(c)) return true;
    }
    if (hasOp(cur) && examine(operatorOf(cur))) return true;
  }
  return false;
}

/**
 * The least id of a term that can contain target. The operator terms of
 * operator kinds belong to the node manager, not to their applications, so
 * any term can contain one.
 */
uint64_t minContainingId(TNode target)
{
  return target.getKind() == kind::BUILTIN ? 0 : target.getId();
}

}  // namespace

bool hasSubterm(TNode n, TNode t, bool strict)
{
  return breadthFirstSearch(n, strict, minContainingId(t),
                            [&t](TNode c) { return c == t; });
}

namespace
{

/*
 * The leaf summary of a term, over its leaves (terms without children; the
 * operator of a parameterized application counts as a child), in one of two
 * forms:
 * - exact (top bit set): the ids of at most two leaves, in two 31-bit
 *   fields (the same id twice for one leaf), when their ids fit;
 * - approximate: the largest leaf id, saturated at 2^31 - 1, in bits 32 to
 *   62, and in the low 32 bits a set of two bits per leaf chosen by hashing
 *   its id. A saturated largest id still orders correctly against an
 *   unsaturated one, and two saturated ones compare equal, which never
 *   excludes a term.
 * Ids are at least 1, so a computed summary is never 0.
 */
constexpr uint64_t EXACT = uint64_t(1) << 63;
constexpr uint64_t ID_FIELD = (uint64_t(1) << 31) - 1;
constexpr uint64_t BITS_MASK = (uint64_t(1) << 32) - 1;

uint64_t leafBits(uint64_t id)
{
  uint64_t h = id * 0x9E3779B97F4A7C15ull;
  return (uint64_t(1) << (h >> 59)) | (uint64_t(1) << ((h >> 54) & 31));
}

uint64_t approximate(uint64_t maxId, uint64_t bits)
{
  return (std::min(maxId, ID_FIELD) << 32) | bits;
}

uint64_t leafOwnSummary(uint64_t id)
{
  if (id <= ID_FIELD) return EXACT | (id << 31) | id;
  return approximate(id, leafBits(id));
}

/** The approximate form of a summary. */
uint64_t toApproximate(uint64_t s)
{
  if ((s & EXACT) == 0) return s;
  uint64_t a = s & ID_FIELD, b = (s >> 31) & ID_FIELD;
  return approximate(std::max(a, b), leafBits(a) | leafBits(b));
}

uint64_t joinSummaries(uint64_t x, uint64_t y)
{
  if (x == 0) return y;
  if ((x & EXACT) != 0 && (y & EXACT) != 0)
  {
    uint64_t ids[4] = {x & ID_FIELD, (x >> 31) & ID_FIELD, y & ID_FIELD,
                       (y >> 31) & ID_FIELD};
    std::sort(ids, ids + 4);
    uint64_t* end = std::unique(ids, ids + 4);
    if (end - ids <= 2)
    {
      return EXACT | (ids[end - ids - 1] << 31) | ids[0];
    }
  }
  x = toApproximate(x);
  y = toApproximate(y);
  return (std::max(x >> 32, y >> 32) << 32) | ((x | y) & BITS_MASK);
}

/** Whether the leaves summarized by t can all be among those of c. */
bool summaryMayInclude(uint64_t c, uint64_t t)
{
  if ((c & EXACT) != 0)
  {
    if ((t & EXACT) == 0) return false;  // more than two leaves
    uint64_t ca = c & ID_FIELD, cb = (c >> 31) & ID_FIELD;
    for (uint64_t id : {t & ID_FIELD, (t >> 31) & ID_FIELD})
    {
      if (id != ca && id != cb) return false;
    }
    return true;
  }
  t = toApproximate(t);
  return (c >> 32) >= (t >> 32) && (t & ~c & BITS_MASK) == 0;
}

/** The children that the summary covers: the operator, then the children. */
template <class F>
void forSummaryChildren(TNode n, F f)
{
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    f(TNode(n.getNodeValue()->getOperator()));
  }
  for (TNode c : n) f(c);
}

/** The leaf summary of n, computed for n and its subterms where missing. */
uint64_t leafSummary(TNode n)
{
  uint64_t s = NodeManager::getAttribute(n, LeafSummaryAttr());
  if (s != 0) return s;
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [cur, childrenDone] = stack.back();
    if (NodeManager::getAttribute(cur, LeafSummaryAttr()) != 0)
    {
      stack.pop_back();
      continue;
    }
    bool leaf = cur.getNumChildren() == 0
                && cur.getMetaKind() != kind::metakind::PARAMETERIZED;
    if (leaf || childrenDone)
    {
      uint64_t sum = leaf ? leafOwnSummary(cur.getId()) : 0;
      forSummaryChildren(cur,
                         [&sum](TNode c) {
                           sum = joinSummaries(
                               sum, NodeManager::getAttribute(c, LeafSummaryAttr()));
                         });
      NodeManager::setAttribute(cur, LeafSummaryAttr(), sum);
      stack.pop_back();
      continue;
    }
    stack.back().second = true;
    forSummaryChildren(cur,
                       [&stack](TNode c)
                       {
                         if (NodeManager::getAttribute(c, LeafSummaryAttr()) == 0)
                         {
                           stack.emplace_back(c, false);
                         }
                       });
  }
  return NodeManager::getAttribute(n, LeafSummaryAttr());
}

}  // namespace

bool hasSubtermSummarized(TNode n, TNode t)
{
  if (n == t) return true;
  if (n.isNull() || t.isNull() || t.getKind() == kind::BUILTIN)
  {
    // Operators of operator kinds are not children: no summary covers them.
    return hasSubterm(n, t);
  }
  const uint64_t target = leafSummary(t);
  // Whether c can contain t: c is not older than t, and its leaves can
  // include those of t.
  auto mayContain = [&](TNode c)
  {
    return c.getId() >= t.getId()
           && summaryMayInclude(leafSummary(c), target);
  };
  if (!mayContain(n)) return false;
  std::unordered_set<TNode> visited{n};
  std::vector<TNode> list{n};
  for (size_t cursor = 0; cursor < list.size(); ++cursor)
  {
    bool found = false;
    forSummaryChildren(list[cursor],
                       [&](TNode c)
                       {
                         if (found || c == t)
                         {
                           found = true;
                           return;
                         }
                         if (mayContain(c) && visited.insert(c).second)
                         {
                           list.push_back(c);
                         }
                       });
    if (found) return true;
  }
  return false;
}

bool hasAnySubterm(TNode n, const std::vector<Node>& ts, bool strict)
{
  if (ts.empty()) return false;
  uint64_t minId = UINT64_MAX;
  for (const Node& t : ts)
  {
    minId = std::min(minId, minContainingId(t));
  }
  return breadthFirstSearch(n, strict, minId,
                            [&ts](TNode c)
                            {
                              for (const Node& t : ts)
                              {
                                if (c == t) return true;
                              }
                              return false;
                            });
}

bool hasSubtermMulti(TNode n, TNode t)
{
  /* Post-order: visited false = entered, true = finished; contains: the
   * term contains t. */
  std::unordered_map<TNode, bool> visited;
  std::unordered_map<TNode, bool> contains;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur == t)
      {
        visited[cur] = true;
        contains[cur] = true;
      }
      else
      {
        visited[cur] = false;
        stack.push_back(cur);
        for (TNode c : cur) stack.push_back(c);
      }
    }
    else if (!it->second)
    {
      bool seen = false;
      for (TNode c : cur)
      {
        if (contains[c])
        {
          if (seen) return true;
          seen = true;
        }
      }
      contains[cur] = seen;
      it->second = true;
    }
  }
  return false;
}

bool hasSubtermOfKind(Kind k, TNode n)
{
  std::unordered_set<TNode> visited;
  return forEachSubterm(n, visited, true,
                        [k](TNode cur) {
                          return cur.getKind() == k ? WalkStep::STOP
                                                    : WalkStep::DESCEND;
                        });
}

Kind findSubtermOfKinds(const std::unordered_set<Kind>& ks, TNode n,
                        std::unordered_set<TNode>& visited)
{
  Kind found = kind::UNDEFINED_KIND;
  forEachSubterm(n, visited, true,
                 [&](TNode cur)
                 {
                   if (ks.count(cur.getKind()) == 0) return WalkStep::DESCEND;
                   found = cur.getKind();
                   return WalkStep::STOP;
                 });
  return found;
}

bool hasSubtermOfKinds(const std::unordered_set<Kind>& ks, TNode n)
{
  if (ks.empty()) return false;
  std::unordered_set<TNode> visited;
  return findSubtermOfKinds(ks, n, visited) != kind::UNDEFINED_KIND;
}

void collectSubtermsOfKind(TNode n, Kind k, bool topLevel,
                           std::unordered_set<Node>& out)
{
  std::unordered_set<TNode> visited;
  forEachSubterm(n, visited, true,
                 [&](TNode cur)
                 {
                   if (cur.getKind() != k) return WalkStep::DESCEND;
                   out.insert(Node(cur));
                   return topLevel ? WalkStep::SKIP_CHILDREN
                                   : WalkStep::DESCEND;
                 });
}

/* ---- Collections ---- */

void collectFreeSymbolsWithVisited(TNode n, std::unordered_set<Node>& syms,
                                   std::unordered_set<TNode>& visited)
{
  forEachSubterm(n, visited, true,
                 [&syms](TNode cur)
                 {
                   if (cur.isVar() && cur.getKind() != kind::BOUND_VARIABLE)
                   {
                     syms.insert(Node(cur));
                   }
                   return WalkStep::DESCEND;
                 });
}

void collectFreeSymbols(TNode n, std::unordered_set<Node>& syms)
{
  std::unordered_set<TNode> visited;
  collectFreeSymbolsWithVisited(n, syms, visited);
}

bool collectVariablesWithVisited(TNode n, std::unordered_set<Node>& vars,
                                 std::unordered_set<TNode>& visited)
{
  forEachSubterm(n, visited, true,
                 [&vars](TNode cur)
                 {
                   if (!cur.isVar()) return WalkStep::DESCEND;
                   vars.insert(Node(cur));
                   return WalkStep::SKIP_CHILDREN;
                 });
  return !vars.empty();
}

bool collectVariables(TNode n, std::unordered_set<Node>& vars)
{
  std::unordered_set<TNode> visited;
  return collectVariablesWithVisited(n, vars, visited);
}

void collectOperatorsByTypeWithVisited(
    TNode n, std::map<TypeNode, std::unordered_set<Node>>& ops,
    std::unordered_set<TNode>& visited)
{
  forEachSubterm(n, visited, false,
                 [&ops](TNode cur)
                 {
                   if (hasOp(cur))
                   {
                     ops[cur.getType()].insert(Node(operatorOf(cur)));
                   }
                   return WalkStep::DESCEND;
                 });
}

void collectOperatorsByType(TNode n,
                            std::map<TypeNode, std::unordered_set<Node>>& ops)
{
  std::unordered_set<TNode> visited;
  collectOperatorsByTypeWithVisited(n, ops, visited);
}

void collectTypesWithVisited(TNode n, std::unordered_set<TypeNode>& types,
                             std::unordered_set<TNode>& visited)
{
  forEachSubterm(n, visited, false,
                 [&types](TNode cur)
                 {
                   types.insert(cur.getType());
                   if (cur.getKind() == kind::CARDINALITY_CONSTRAINT)
                   {
                     types.insert(operatorOf(cur)
                                      .getConst<CardinalityConstraint>()
                                      .getType());
                   }
                   return WalkStep::DESCEND;
                 });
}

void collectTypes(TNode n, std::unordered_set<TypeNode>& types)
{
  std::unordered_set<TNode> visited;
  collectTypesWithVisited(n, types, visited);
}

void collectComponentTypes(const TypeNode& t,
                           std::unordered_set<TypeNode>& types)
{
  std::vector<TypeNode> stack{t};
  while (!stack.empty())
  {
    TypeNode cur = stack.back();
    stack.pop_back();
    if (!types.insert(cur).second) continue;
    for (TypeNode c : cur) stack.push_back(c);
  }
}

bool isBooleanConnective(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::IMPLIES:
    case kind::OR:
    case kind::XOR:
      return true;
    case kind::ITE:
      return n.getType().isBoolean();
    case kind::EQUAL:
      return n[0].getType().isBoolean();
    default:
      return false;
  }
}

bool isTheoryAtom(TNode n)
{
  switch (n.getKind())
  {
    case kind::AND:
    case kind::IMPLIES:
    case kind::OR:
    case kind::XOR:
    case kind::ITE:
      return false;
    case kind::EQUAL:
      return !n[0].getType().isBoolean();
    default:
      return true;
  }
}

/* ---- Cached properties ---- */

namespace
{

/**
 * The scheme shared by the three cached properties: the answer is the local
 * test, else the first child (in order) that answers true, else the answer
 * of the operator. Every finished subterm carries its answer afterwards; a
 * true child ends the examination of its parent.
 *
 * This is the recursive definition run with an explicit stack of frames, so
 * deep terms do not exhaust the call stack. A frame's position counts the
 * children examined; position getNumChildren() stands for the operator.
 */
template <class ValueAttr, class ComputedAttr, class LocalTest>
bool cachedProperty(TNode n, LocalTest localTest)
{
  struct Frame
  {
    TNode node;
    uint32_t next;
  };
  auto cached = [](TNode m, bool& value) -> bool
  {
    if (!NodeManager::getAttribute(m, ComputedAttr())) return false;
    value = NodeManager::getAttribute(m, ValueAttr());
    return true;
  };
  auto finish = [](TNode m, bool value)
  {
    NodeManager::setAttribute(m, ValueAttr(), value);
    NodeManager::setAttribute(m, ComputedAttr(), true);
  };
  bool result = false;
  if (cached(n, result)) return result;
  std::vector<Frame> stack;
  /* Starts a frame for m, or answers m at once in `result` (false return). */
  auto enter = [&](TNode m) -> bool
  {
    if (cached(m, result)) return false;
    if (localTest(m))
    {
      finish(m, true);
      result = true;
      return false;
    }
    stack.push_back(Frame{m, 0});
    return true;
  };
  if (!enter(n)) return result;
  /* `pending` marks that `result` holds the answer of the child that the
   * top frame examined last. */
  bool pending = false;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    uint32_t nc = f.node.getNumChildren();
    if (pending)
    {
      pending = false;
      if (f.next > nc)
      {
        /* The operator answered: it is the frame's answer. */
        TNode m = f.node;
        stack.pop_back();
        finish(m, result);
        pending = true;
        continue;
      }
      if (result)
      {
        TNode m = f.node;
        stack.pop_back();
        finish(m, true);
        pending = true;
        continue;
      }
    }
    if (f.next < nc)
    {
      TNode c = f.node[f.next];
      ++f.next;
      if (!enter(c)) pending = true;
      continue;
    }
    if (f.next == nc && hasOp(f.node))
    {
      ++f.next;
      if (!enter(operatorOf(f.node))) pending = true;
      continue;
    }
    TNode m = f.node;
    stack.pop_back();
    finish(m, false);
    result = false;
    pending = true;
  }
  return result;
}

}  // namespace

bool hasBoundVar(TNode n)
{
  return cachedProperty<HasBoundVarAttr, HasBoundVarComputedAttr>(
      n, [](TNode m) { return m.getKind() == kind::BOUND_VARIABLE; });
}

bool hasClosure(TNode n)
{
  return cachedProperty<HasClosureAttr, HasClosureComputedAttr>(
      n, [](TNode m) { return m.isClosure(); });
}

bool hasAbstractSubterm(TNode n)
{
  return cachedProperty<HasAbstractSubtermAttr, HasAbstractSubtermComputedAttr>(
      n, [](TNode m) { return m.getType().isAbstract(); });
}

/* ---- Free variables ---- */

bool scanFreeVariables(TNode n, std::unordered_set<Node>& fvs,
                       std::unordered_set<TNode>& scope, bool& shadow,
                       bool computeFv, bool checkShadow)
{
  /*
   * One level per binder being scanned, innermost last: the body of a binder
   * is scanned with a visited set of its own, since the scope differs there.
   * A level remembers the variables its binder added to the scope and
   * removes them when it ends, whichever way it ends.
   */
  struct Level
  {
    std::vector<TNode> stack;
    std::unordered_set<TNode> visited;
    std::vector<TNode> added;
  };
  std::vector<Level> levels(1);
  levels[0].stack.push_back(n);
  auto popLevel = [&]()
  {
    for (TNode v : levels.back().added) scope.erase(v);
    levels.pop_back();
  };
  /* The innermost level answers `answer` early (true) or ends (its final
   * answer). An early true of a nested level ends its parent too when no
   * free variables are being collected; otherwise the parent goes on. */
  auto endLevel = [&](bool answer, bool& done) -> bool
  {
    popLevel();
    while (!levels.empty())
    {
      if (!(answer && !computeFv)) return false;
      popLevel();
    }
    done = true;
    return answer;
  };
  while (true)
  {
    Level& lv = levels.back();
    if (lv.stack.empty())
    {
      bool done = false;
      bool answer = endLevel(!fvs.empty(), done);
      if (done) return answer;
      continue;
    }
    TNode cur = lv.stack.back();
    lv.stack.pop_back();
    if (!hasBoundVar(cur)) continue;
    if (!lv.visited.insert(cur).second) continue;
    if (cur.getKind() == kind::BOUND_VARIABLE)
    {
      if (scope.count(cur) != 0) continue;
      if (!computeFv)
      {
        bool done = false;
        bool answer = endLevel(true, done);
        if (done) return answer;
        continue;
      }
      fvs.insert(Node(cur));
      continue;
    }
    if (cur.isClosure())
    {
      Level inner;
      bool shadowed = false;
      for (TNode v : cur[0])
      {
        if (scope.count(v) != 0)
        {
          if (checkShadow)
          {
            shadow = true;
            shadowed = true;
            break;
          }
          continue;
        }
        scope.insert(v);
        inner.added.push_back(v);
      }
      if (shadowed)
      {
        /* The binder's own variables leave the scope, then this level
         * answers true. */
        for (TNode v : inner.added) scope.erase(v);
        bool done = false;
        bool answer = endLevel(true, done);
        if (done) return answer;
        continue;
      }
      inner.stack.push_back(cur[1]);
      levels.push_back(std::move(inner));
      continue;
    }
    pushOperatorAndChildren(cur, lv.stack, true);
  }
}

bool collectFreeVariablesScope(TNode n, std::unordered_set<Node>& fvs,
                               std::unordered_set<TNode>& scope, bool computeFv)
{
  bool shadow = false;
  return scanFreeVariables(n, fvs, scope, shadow, computeFv, false);
}

bool collectFreeVariables(TNode n, std::unordered_set<Node>& fvs)
{
  std::unordered_set<TNode> scope;
  bool shadow = false;
  return scanFreeVariables(n, fvs, scope, shadow, true, false);
}

bool hasFreeVar(TNode n)
{
  if (n.getNumChildren() == 0) return n.getKind() == kind::BOUND_VARIABLE;
  std::unordered_set<Node> fvs;
  std::unordered_set<TNode> scope;
  bool shadow = false;
  return scanFreeVariables(n, fvs, scope, shadow, false, false);
}

bool hasFreeVariablesScope(TNode n, std::unordered_set<TNode>& scope)
{
  std::unordered_set<Node> fvs;
  bool shadow = false;
  return scanFreeVariables(n, fvs, scope, shadow, false, false);
}

bool hasFreeOrShadowedVar(TNode n, bool& shadow)
{
  if (n.getNumChildren() == 0) return n.getKind() == kind::BOUND_VARIABLE;
  std::unordered_set<Node> fvs;
  std::unordered_set<TNode> scope;
  return scanFreeVariables(n, fvs, scope, shadow, false, true);
}

}  // namespace quzo::internal::expr
