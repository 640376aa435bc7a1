/*
 * The analyses of resolved datatype descriptions and of their constructors:
 * cardinality, cardinality class, well-foundedness, codatatype singletons,
 * constructor instantiation, shared selectors, ground terms and nested
 * recursion.
 *
 * The recursive analyses pass a processing list of types between the
 * datatype level and its constructors: the datatype level puts a type on it
 * before it asks its constructors, takes it off afterwards, and ends a
 * branch that meets a type already on it. A field whose type is not a
 * datatype type but contains one (an array of the datatype, say) is asked
 * through the type-level queries, which would start over with an empty list
 * and never end; so while a top-level cardinality or ground-term query runs
 * on this thread, a nested top-level query of the same sort joins its list.
 */
#include <algorithm>
#include <unordered_map>

#include "expr/ascription_type.h"
#include "expr/dtype.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "expr/type_matcher.h"
#include "util/rational.h"

namespace quzo::internal
{

namespace
{

bool contains(const std::vector<TypeNode>& list, const TypeNode& t)
{
  return std::find(list.begin(), list.end(), t) != list.end();
}

/** The processing list of the running top-level query of one sort, if any
 * (see the file comment). */
struct ActiveList
{
  std::vector<TypeNode>* d_list = nullptr;
};
thread_local ActiveList s_cardinalityList;
thread_local ActiveList s_groundTermList;
thread_local ActiveList s_groundValueList;

/** Runs f with the running list of `active`, or with a fresh one that it
 * installs for the duration. */
template <class F>
auto withList(ActiveList& active, F f)
{
  if (active.d_list != nullptr) return f(*active.d_list);
  std::vector<TypeNode> processing;
  active.d_list = &processing;
  struct Reset
  {
    ActiveList& d_active;
    ~Reset() { d_active.d_list = nullptr; }
  } reset{active};
  return f(processing);
}

}  // namespace

/* ---- Datatype cardinality and well-foundedness ---- */

Cardinality DType::computeCardinality(TypeNode t,
                                      std::vector<TypeNode>& processing) const
{
  if (contains(processing, d_selfType))
  {
    d_cardinality = Cardinality::BETH_ZERO;
    return d_cardinality;
  }
  processing.push_back(d_selfType);
  Cardinality sum(0);
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    sum += c->computeCardinality(t, processing);
  }
  d_cardinality = sum;
  processing.pop_back();
  return sum;
}

Cardinality DType::getCardinality(TypeNode t) const
{
  return withList(s_cardinalityList,
                  [&](std::vector<TypeNode>& processing)
                  {
                    computeCardinality(t, processing);
                    return d_cardinality;
                  });
}

CardinalityClass DType::getCardinalityClass(TypeNode t) const
{
  auto it = d_cardClassCache.find(t);
  if (it != d_cardClassCache.end()) return it->second;
  CardinalityClass c = d_constructors.size() == 1 ? CardinalityClass::ONE
                                                  : CardinalityClass::FINITE;
  for (const std::shared_ptr<DTypeConstructor>& cons : d_constructors)
  {
    c = combineCardinalityClasses(c, cons->getCardinalityClass(t));
  }
  d_cardClassCache[t] = c;
  return c;
}

bool DType::isFinite(TypeNode t, bool fmfEnabled) const
{
  return isCardinalityClassFinite(getCardinalityClass(t), fmfEnabled);
}

bool DType::computeWellFounded(std::vector<TypeNode>& processing) const
{
  if (contains(processing, d_selfType)) return d_isCodatatype;
  processing.push_back(d_selfType);
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    if (c->hasWellFoundedFields(processing))
    {
      processing.pop_back();
      return true;
    }
  }
  processing.pop_back();
  return false;
}

bool DType::isWellFounded() const
{
  if (d_wellFoundedCache != 0) return d_wellFoundedCache == 1;
  std::vector<TypeNode> processing;
  bool result = computeWellFounded(processing);
  d_wellFoundedCache = result ? 1 : -1;
  return result;
}

/* ---- Codatatype singletons ---- */

bool DType::computeCodatatypeSingleton(TypeNode t,
                                       std::vector<TypeNode>& processing,
                                       std::vector<TypeNode>& assumed) const
{
  if (contains(processing, d_selfType)) return true;
  int32_t& cached = d_singletonCache[t];
  if (cached == -1) return false;
  if (cached == 1)
  {
    for (const TypeNode& s : d_assumedSingletonSorts[t])
    {
      if (!contains(assumed, s)) assumed.push_back(s);
    }
    return true;
  }
  if (d_constructors.size() != 1) return false;
  processing.push_back(d_selfType);
  bool result = false;
  const DTypeConstructor& c = *d_constructors[0];
  for (size_t i = 0, n = c.getNumSelectors(); i < n; ++i)
  {
    TypeNode f = c.getFieldType(i);
    if (f.isUninterpretedSort())
    {
      if (!contains(assumed, f)) assumed.push_back(f);
    }
    else if (f.isDatatype())
    {
      result = f.getDType().computeCodatatypeSingleton(t, processing, assumed);
      if (!result)
      {
        processing.pop_back();
        return false;
      }
    }
    else if (!f.getCardinality().isOne())
    {
      processing.pop_back();
      return false;
    }
  }
  processing.pop_back();
  return result;
}

bool DType::isCodatatypeSingleton(TypeNode t) const
{
  auto it = d_singletonCache.find(t);
  if (it != d_singletonCache.end() && it->second != 0) return it->second == 1;
  int32_t value = -1;
  if (d_isCodatatype)
  {
    std::vector<TypeNode> processing;
    std::vector<TypeNode>& assumed = d_assumedSingletonSorts[t];
    value = computeCodatatypeSingleton(t, processing, assumed) ? 1 : -1;
  }
  d_singletonCache[t] = value;
  return value == 1;
}

size_t DType::getNumAssumedSingletonSorts(TypeNode t) const
{
  return d_assumedSingletonSorts[t].size();
}

TypeNode DType::getAssumedSingletonSort(TypeNode t, size_t i) const
{
  return d_assumedSingletonSorts[t][i];
}

/* ---- Ground terms ---- */

Node DType::mkGroundTerm(TypeNode t) const
{
  return getOrMakeGroundTerm(t, false);
}

Node DType::mkGroundValue(TypeNode t) const
{
  return getOrMakeGroundTerm(t, true);
}

Node DType::getOrMakeGroundTerm(TypeNode t, bool isValue) const
{
  std::map<TypeNode, Node>& cache =
      isValue ? d_groundValueCache : d_groundTermCache;
  auto it = cache.find(t);
  if (it != cache.end()) return it->second;
  Node result = withList(isValue ? s_groundValueList : s_groundTermList,
                         [&](std::vector<TypeNode>& processing)
                         { return computeGroundTerm(t, processing, isValue); });
  if (!result.isNull()) cache[t] = result;
  return result;
}

Node DType::computeGroundTerm(TypeNode t, std::vector<TypeNode>& processing,
                              bool isValue) const
{
  if (contains(processing, t)) return Node();
  processing.push_back(t);
  std::map<TypeNode, Node>& known =
      isValue ? d_groundValueCache : d_groundTermCache;
  /* Nullary constructors first, then the others, each in order. */
  for (int pass = 0; pass < 2; ++pass)
  {
    for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
    {
      if ((c->getNumSelectors() == 0) != (pass == 0)) continue;
      Node e = c->computeGroundTerm(t, processing, known, isValue);
      if (e.isNull()) continue;
      Node sub = findSubtermOfType(e, t, true);
      if (!sub.isNull()) e = sub;
      processing.pop_back();
      return e;
    }
  }
  processing.pop_back();
  return Node();
}

Node DType::findSubtermOfType(Node n, TypeNode t, bool top)
{
  /* Preorder: the operator, then the children in order. */
  std::vector<std::pair<TNode, bool>> stack{{n, top}};
  while (!stack.empty())
  {
    auto [cur, isTop] = stack.back();
    stack.pop_back();
    if (!isTop && cur.getType() == t) return Node(cur);
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.emplace_back(cur[static_cast<int>(i) - 1], false);
    }
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      stack.emplace_back(TNode(cur.getNodeValue()->getOperator()), false);
    }
  }
  return Node();
}

/* ---- Nested recursion ---- */

bool DType::hasNestedRecursion() const
{
  if (d_nestedRecursionCache != 0) return d_nestedRecursionCache == 1;
  std::unordered_set<TypeNode> types;
  std::map<TypeNode, bool> processed;
  collectAlienFieldTypes(types, processed, false);
  bool result = types.count(d_selfType) != 0;
  if (!result && isParametric())
  {
    for (const TypeNode& u : types)
    {
      TypeMatcher m(d_selfType);
      if (m.match(d_selfType, u))
      {
        result = true;
        break;
      }
    }
  }
  d_nestedRecursionCache = result ? 1 : -1;
  return result;
}

void DType::collectAlienFieldTypes(std::unordered_set<TypeNode>& types,
                                   std::map<TypeNode, bool>& processed,
                                   bool isAlienPos) const
{
  auto it = processed.find(d_selfType);
  if (it != processed.end() && (it->second || !isAlienPos)) return;
  processed[d_selfType] = isAlienPos;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (size_t i = 0, n = c->getNumSelectors(); i < n; ++i)
    {
      TypeNode f = c->getFieldType(i);
      if (f.isDatatype() && !isAlienPos)
      {
        f.getDType().collectAlienFieldTypes(types, processed, false);
        if (f.isParametricDatatype())
        {
          for (size_t j = 1, nc = f.getNumChildren(); j < nc; ++j)
          {
            expr::collectComponentTypes(f[static_cast<int>(j)], types);
          }
          continue;
        }
      }
      bool had = types.count(f) != 0;
      expr::collectComponentTypes(f, types);
      if (!isAlienPos && !had) types.erase(f);
    }
  }
  /* Every datatype type of the set, those that enter meanwhile included,
   * is expanded at an alien position; the processed map makes each
   * description be expanded once that way. Rounds in id order keep the
   * walk deterministic. */
  std::set<TypeNode> done;
  while (true)
  {
    std::vector<TypeNode> round;
    for (const TypeNode& u : types)
    {
      if (u.isDatatype() && done.count(u) == 0) round.push_back(u);
    }
    if (round.empty()) break;
    std::sort(round.begin(), round.end());
    for (const TypeNode& u : round)
    {
      done.insert(u);
      u.getDType().collectAlienFieldTypes(types, processed, true);
    }
  }
}

/* ---- Shared selectors ---- */

Node DType::getSharedSelector(TypeNode dtt, TypeNode t, uint32_t index) const
{
  Node& entry = d_sharedSelectors[dtt][t][index];
  if (!entry.isNull()) return entry;
  NodeManager* nm = NodeManager::currentNodeManager();
  entry = nm->getSkolemManager()->mkSkolem(
      SkolemId::SHARED_SELECTOR,
      {nm->mkConst(SortToTerm(dtt)), nm->mkConst(SortToTerm(t)),
       nm->mkConstInt(Rational(index))});
  return entry;
}

/* ---- Constructor analyses ---- */

TypeNode DTypeConstructor::getInstantiatedFieldType(const TypeNode& t,
                                                    size_t i) const
{
  TypeNode s = getFieldType(i);
  if (!t.isParametricDatatype()) return s;
  std::unordered_map<TypeNode, TypeNode> cache;
  return s.substitute(t.getDType().getParameters(),
                      t.getInstantiatedParamTypes(), cache);
}

std::pair<CardinalityClass, bool> DTypeConstructor::getCardinalityInfo(
    TypeNode t) const
{
  auto it = d_cardinalityInfo.find(t);
  if (it != d_cardinalityInfo.end()) return it->second;
  CardinalityClass cls = CardinalityClass::ONE;
  bool finiteNonDatatype = false;
  for (size_t i = 0, n = getNumSelectors(); i < n; ++i)
  {
    TypeNode s = getInstantiatedFieldType(t, i);
    CardinalityClass c = s.getCardinalityClass();
    cls = combineCardinalityClasses(cls, c);
    if (c != CardinalityClass::INFINITE && !s.isDatatype())
    {
      finiteNonDatatype = true;
    }
  }
  std::pair<CardinalityClass, bool> info(cls, finiteNonDatatype);
  d_cardinalityInfo[t] = info;
  return info;
}

CardinalityClass DTypeConstructor::getCardinalityClass(TypeNode t) const
{
  return getCardinalityInfo(t).first;
}

bool DTypeConstructor::hasFiniteNonDatatypeField(TypeNode t) const
{
  return getCardinalityInfo(t).second;
}

Cardinality DTypeConstructor::computeCardinality(
    TypeNode t, std::vector<TypeNode>& processing) const
{
  Cardinality c(1);
  for (size_t i = 0, n = getNumSelectors(); i < n; ++i)
  {
    TypeNode s = getInstantiatedFieldType(t, i);
    if (s.isDatatype())
    {
      c *= s.getDType().computeCardinality(t, processing);
    }
    else
    {
      c *= s.getCardinality();
    }
  }
  return c;
}

bool DTypeConstructor::hasWellFoundedFields(
    std::vector<TypeNode>& processing) const
{
  for (size_t i = 0, n = getNumSelectors(); i < n; ++i)
  {
    TypeNode s = getFieldType(i);
    if (s.isDatatype() && !s.getDType().computeWellFounded(processing))
    {
      return false;
    }
  }
  return true;
}

TypeNode DTypeConstructor::getInstantiatedConstructorType(TypeNode t) const
{
  TypeNode q = d_constructor.getType();
  const DType& dt = DType::datatypeOf(d_constructor);
  if (!dt.isParametric()) return q;
  TypeNode p = dt.getTypeNode();
  TypeMatcher m(p);
  m.match(p, t);
  std::vector<TypeNode> matches;
  m.getMatches(matches);
  std::unordered_map<TypeNode, TypeNode> cache;
  return q.substitute(dt.getParameters(), matches, cache);
}

Node DTypeConstructor::getInstantiatedConstructor(TypeNode t) const
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node asc = nm->mkConst(AscriptionType(getInstantiatedConstructorType(t)));
  return nm->mkNode(kind::APPLY_TYPE_ASCRIPTION, {asc, d_constructor});
}

void DTypeConstructor::computeSharedSelectors(TypeNode d) const
{
  std::vector<Node>& list = d_sharedSelectorList[d];
  if (list.size() >= getNumSelectors()) return;
  TypeNode q = d.isParametricDatatype() ? getInstantiatedConstructorType(d)
                                        : d_constructor.getType();
  const DType& dt = DType::datatypeOf(d_constructor);
  std::map<TypeNode, uint32_t> counts;
  std::map<Node, uint32_t>& index = d_sharedSelectorIndex[d];
  for (uint32_t j = 0; j + 1 < q.getNumChildren(); ++j)
  {
    TypeNode t = q[static_cast<int>(j)];
    uint32_t& k = counts[t];
    Node ss = dt.getSharedSelector(d, t, k);
    list.push_back(ss);
    index[ss] = j;
    ++k;
  }
}

Node DTypeConstructor::getSharedSelector(TypeNode d, size_t i) const
{
  computeSharedSelectors(d);
  return d_sharedSelectorList[d][i];
}

int DTypeConstructor::getSelectorIndex(Node s) const
{
  if (NodeManager::hasAttribute(s, OperatorIndexAttr()))
  {
    size_t k = DType::getOperatorIndex(s);
    if (k < getNumSelectors() && getSelectorTermAt(k) == s)
    {
      return static_cast<int>(k);
    }
  }
  TypeNode d = s.getType()[0];
  computeSharedSelectors(d);
  std::map<Node, uint32_t>& index = d_sharedSelectorIndex[d];
  auto it = index.find(s);
  return it == index.end() ? -1 : static_cast<int>(it->second);
}

Node DTypeConstructor::computeGroundTerm(TypeNode t,
                                         std::vector<TypeNode>& processing,
                                         std::map<TypeNode, Node>& gt,
                                         bool isValue) const
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> children{d_constructor};
  for (size_t i = 0, n = getNumSelectors(); i < n; ++i)
  {
    TypeNode s = getInstantiatedFieldType(t, i);
    Node arg;
    if (s.isDatatype())
    {
      auto it = gt.find(s);
      arg = it != gt.end()
                ? it->second
                : s.getDType().computeGroundTerm(s, processing, isValue);
    }
    else
    {
      arg = isValue ? nm->mkGroundValue(s) : nm->mkGroundTerm(s);
    }
    if (arg.isNull()) return Node();
    children.push_back(arg);
  }
  Node result = nm->mkNode(kind::APPLY_CONSTRUCTOR, children);
  if (t.isParametricDatatype())
  {
    children[0] = getInstantiatedConstructor(t);
    result = nm->mkNode(kind::APPLY_CONSTRUCTOR, children);
  }
  return result;
}

}  // namespace quzo::internal
