/*
 * The node manager: per-thread instance, construction and teardown, zombie
 * reclamation, operators, node construction, constants and built-in types.
 */
#include "expr/node_manager.h"

#include <algorithm>
#include <unordered_set>

#include "expr/bound_var_manager.h"
#include "expr/dtype.h"
#include "expr/oracle.h"
#include "expr/payload_classes.h"
#include "expr/skolem_manager.h"
#include "expr/type_component_walk.h"
#include "expr/type_properties.h"
#include "support/exception.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace quzo::internal
{

using expr::NodeValue;
namespace mk = kind::metakind;

/* ---- Per-thread instance ---- */

/**
 * Owns the thread's manager; its destructor runs when the thread ends and
 * tears the manager down (or leaves it orphaned, see node_manager.h).
 */
struct NodeManagerHolder
{
  NodeManager* d_nm = nullptr;
  ~NodeManagerHolder()
  {
    NodeManager* nm = d_nm;
    if (nm == nullptr) return;
    if (nm->teardown())
    {
      delete nm;
    }
    /* Otherwise the manager frees itself when its last value goes. */
  }
};

namespace
{
thread_local NodeManager* t_current = nullptr;
}

NodeManager* NodeManager::currentNodeManager()
{
  if (QUZO_PREDICT_TRUE(t_current != nullptr)) return t_current;
  thread_local NodeManagerHolder holder;
  AlwaysAssert(holder.d_nm == nullptr)
      << "node manager requested after its thread's teardown";
  holder.d_nm = new NodeManager();
  t_current = holder.d_nm;
  return t_current;
}

/* ---- Construction ---- */

NodeManager::NodeManager()
    : d_skManager(new SkolemManager()),
      d_bvManager(new BoundVarManager()),
      d_nextId(1),
      d_attrManager(new expr::attr::AttributeManager()),
      d_nodeUnderDeletion(nullptr),
      d_inReclaimZombies(false),
      d_liveValues(0),
      d_orphaned(false)
{
  d_pool.insert(NodeValue::getNullNodeValue());
  /* The operator nodes are the first nodes, in increasing kind order. */
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    if (hasOperator(static_cast<Kind>(k)))
    {
      d_operators[k] = mkConst(kind::BUILTIN, static_cast<Kind>(k));
    }
  }
}

bool NodeManager::hasOperator(Kind k)
{
  switch (mk::getMetaKind(k))
  {
    case mk::INVALID:
    case mk::VARIABLE:
    case mk::CONSTANT:
    case mk::NULLARY_OPERATOR:
      return false;
    case mk::OPERATOR:
    case mk::PARAMETERIZED:
      return true;
  }
  Unhandled() << mk::getMetaKind(k);
}

bool NodeManager::isAbstractableTypeKind(Kind k)
{
  switch (k)
  {
    case kind::ABSTRACT_TYPE:
    case kind::ARRAY_TYPE:
    case kind::BAG_TYPE:
    case kind::BITVECTOR_TYPE:
    case kind::FINITE_FIELD_TYPE:
    case kind::FLOATINGPOINT_TYPE:
    case kind::FUNCTION_TYPE:
    case kind::SEQUENCE_TYPE:
    case kind::SET_TYPE:
    case kind::TUPLE_TYPE:
      return true;
    default:
      return false;
  }
}

Kind NodeManager::operatorToKind(const NodeValue* nv)
{
  Kind k = nv->getKind();
  if (k == kind::BUILTIN) return nv->getConst<Kind>();
  return mk::operatorKindOf(k);
}

/* ---- Zombies ---- */

bool NodeManager::safeToReclaimZombies() const
{
  return !d_inReclaimZombies && !d_attrManager->inDeletion();
}

void NodeManager::markForDeletion(NodeValue* nv)
{
  if (!nv->d_inZombieSet)
  {
    nv->d_inZombieSet = 1;
    d_zombies.push_back(nv);
  }
  if (QUZO_PREDICT_FALSE(d_orphaned))
  {
    maybeFinishOrphan();
    return;
  }
  if (d_zombies.size() > ZOMBIE_THRESHOLD && safeToReclaimZombies())
  {
    reclaimZombies();
  }
}

namespace
{
/** Sets the reclaim flag and the node under deletion back on exit. */
class ReclaimScope
{
 public:
  ReclaimScope(bool& flag, NodeValue*& underDeletion)
      : d_flag(flag), d_underDeletion(underDeletion)
  {
    d_flag = true;
  }
  ~ReclaimScope()
  {
    d_flag = false;
    d_underDeletion = nullptr;
  }
  ReclaimScope(const ReclaimScope&) = delete;
  ReclaimScope& operator=(const ReclaimScope&) = delete;

 private:
  bool& d_flag;
  NodeValue*& d_underDeletion;
};
}  // namespace

void NodeManager::reclaimZombies()
{
  ReclaimScope scope(d_inReclaimZombies, d_nodeUnderDeletion);
  std::vector<NodeValue*> zombies;
  zombies.reserve(d_zombies.size());
  for (NodeValue* nv : d_zombies)
  {
    nv->d_inZombieSet = 0;
    if (nv->d_rc == 0) zombies.push_back(nv);
  }
  d_zombies.clear();
  for (NodeValue* nv : zombies)
  {
    /* Only values still at 0: a value revived since is simply dropped. */
    if (nv->d_rc == 0) reclaimOne(nv);
  }
}

void NodeManager::reclaimOne(NodeValue* nv)
{
  mk::MetaKind m = nv->getMetaKind();
  if (m != mk::VARIABLE && m != mk::NULLARY_OPERATOR) poolRemove(nv);
  d_nodeUnderDeletion = nv;
  d_attrManager->deleteAllAttributes(nv);
  /* Children that reach 0 only enter the zombie list: the flag is set. */
  for (NodeValue* const* i = nv->slots(); i != nv->slots() + nv->getNumSlots();
       ++i)
  {
    (*i)->decRefCount();
  }
  if (m == mk::CONSTANT) mk::deleteNodeValueConstant(nv);
  std::free(nv);
  --d_liveValues;
  d_nodeUnderDeletion = nullptr;
}

/* ---- Teardown ---- */

NodeManager::~NodeManager()
{
  /* Teardown ran already (teardown() returned true, or the orphan
   * finished); only the members' own destruction is left. */
}

bool NodeManager::teardown()
{
  t_current = nullptr;
  d_skManager.reset();
  d_bvManager.reset();
  d_inReclaimZombies = true;
  d_attrManager->deleteAllAttributes();
  d_inReclaimZombies = false;
  for (int k = 0; k < kind::LAST_KIND; ++k) d_operators[k] = Node();
  d_nullaryOps.clear();
  d_tupleTypeTrie.clear();
  d_nullableCache.clear();
  d_recordTypeTrie.clear();
  d_dtypes.clear();
  d_oracles.clear();
  d_sortCache.clear();
  d_varCache.clear();
  /* Free everything only the manager kept alive, except pinned values. */
  while (!d_zombies.empty()) reclaimZombies();
  if (hasExternalReferences())
  {
    d_orphaned = true;
    return false;
  }
  freePinnedAndFinish();
  return true;
}

void NodeManager::maybeFinishOrphan()
{
  if (!safeToReclaimZombies()) return;
  while (!d_zombies.empty()) reclaimZombies();
  if (!hasExternalReferences())
  {
    freePinnedAndFinish();
    delete this;
  }
}

bool NodeManager::hasExternalReferences() const
{
  /* Count the references that values hold on each other (slots and
   * payloads); a value counted more often than that is held from outside.
   * Leaf values outside the pool are found as children; one not found at
   * all is held from outside too. */
  expr::NodeValueMap<uint64_t> internal;
  size_t known = 0;
  std::vector<const NodeValue*> leaves;
  auto note = [&](NodeValue* c)
  {
    mk::MetaKind m = c->getMetaKind();
    uint64_t& cnt = internal[c];
    if (cnt == 0 && (m == mk::VARIABLE || m == mk::NULLARY_OPERATOR))
    {
      leaves.push_back(c);
    }
    ++cnt;
  };
  d_pool.forEach(
      [&](NodeValue* v)
      {
        if (v->isNull()) return;
        ++known;
        for (NodeValue* const* i = v->slots();
             i != v->slots() + v->getNumSlots(); ++i)
        {
          note(*i);
        }
        if (v->getMetaKind() == mk::CONSTANT)
        {
          mk::forEachPayloadNode(v, note);
        }
      });
  known += leaves.size();
  if (known < d_liveValues) return true;
  bool external = false;
  auto check = [&](const NodeValue* v)
  {
    if (v->d_rc == NodeValue::MAX_RC) return;
    const uint64_t* cnt = internal.find(v);
    if (v->d_rc > (cnt == nullptr ? 0 : *cnt)) external = true;
  };
  d_pool.forEach(
      [&](NodeValue* v)
      {
        if (!v->isNull()) check(v);
      });
  for (const NodeValue* v : leaves) check(v);
  return external;
}

void NodeManager::freePinnedAndFinish()
{
  /* Order the pinned values so that each comes after every pinned value
   * reachable from it (a post-order). The walk follows every slot, the
   * operator slot included, so that a pinned operator is freed only after
   * every pinned value that holds it. */
  std::vector<NodeValue*> order;
  {
    expr::NodeValueMap<char> inputs;
    for (NodeValue* v : d_maxedOut) inputs[v] = 1;
    expr::NodeValueMap<char> visited;
    std::vector<std::pair<bool, NodeValue*>> stack;
    for (NodeValue* r : d_maxedOut)
    {
      if (visited.find(r) == nullptr) stack.emplace_back(false, r);
      while (!stack.empty())
      {
        auto [expanded, v] = stack.back();
        if (expanded)
        {
          stack.pop_back();
          if (inputs.find(v) != nullptr) order.push_back(v);
        }
        else if (visited.find(v) != nullptr)
        {
          stack.pop_back();
        }
        else
        {
          stack.back().first = true;
          visited[v] = 1;
          for (NodeValue* const* i = v->slots();
               i != v->slots() + v->getNumSlots(); ++i)
          {
            stack.emplace_back(false, *i);
          }
        }
      }
    }
  }
  d_maxedOut.clear();
  while (!d_zombies.empty() || !order.empty())
  {
    if (!d_zombies.empty())
    {
      reclaimZombies();
    }
    else
    {
      NodeValue* v = order.back();
      order.pop_back();
      v->d_rc = 0;
      v->d_inZombieSet = 1;
      d_zombies.push_back(v);
      if (safeToReclaimZombies() && d_zombies.size() > ZOMBIE_THRESHOLD)
      {
        reclaimZombies();
      }
    }
  }
  d_pool.erase(NodeValue::getNullNodeValue());
  d_attrManager.reset();
}

/* ---- Building nodes ---- */

Node NodeManager::mkNode(Kind kind)
{
  NodeBuilder nb(this, kind);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, TNode child1)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb.append(child1);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, TNode child1, TNode child2)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb.append(child1).append(child2);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, TNode child1, TNode child2, TNode child3)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb.append(child1).append(child2).append(child3);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, std::initializer_list<TNode> children)
{
  NodeBuilder nb(this, kind);
  for (TNode c : children) nb.append(c);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, const std::vector<Node>& children)
{
  NodeBuilder nb(this, kind);
  nb.append(children);
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, const std::vector<TNode>& children)
{
  NodeBuilder nb(this, kind);
  nb.append(children);
  return nb.constructNode();
}

Node NodeManager::mkNode(TNode op, TNode child1)
{
  NodeBuilder nb(op.getNodeManager(), operatorToKind(op.getNodeValue()));
  if (op.getKind() != kind::BUILTIN) nb.append(op);
  nb.append(child1);
  return nb.constructNode();
}

Node NodeManager::mkNode(TNode op, std::initializer_list<TNode> children)
{
  NodeBuilder nb(this, operatorToKind(op.getNodeValue()));
  if (op.getKind() != kind::BUILTIN) nb.append(op);
  for (TNode c : children) nb.append(c);
  return nb.constructNode();
}

Node NodeManager::mkNode(TNode op, const std::vector<Node>& children)
{
  NodeBuilder nb(this, operatorToKind(op.getNodeValue()));
  if (op.getKind() != kind::BUILTIN) nb.append(op);
  nb.append(children);
  return nb.constructNode();
}

Node NodeManager::mkAssociative(Kind kind, const std::vector<Node>& children)
{
  AlwaysAssert(kind::isAssociative(kind)) << "Illegal kind in mkAssociative";
  const uint32_t max = mk::getMaxArity(kind);
  if (children.size() <= max) return mkNode(kind, children);
  /* Every full block of max children becomes one node; the remainder stays
   * as direct children; repeat on the result until it fits. Iterative, so
   * that the depth of the loop does not follow the number of children. */
  std::vector<Node> current = children;
  const uint32_t min = mk::getMinArity(kind);
  while (current.size() > max)
  {
    std::vector<Node> next;
    size_t remaining = current.size();
    size_t pos = 0;
    while (pos < current.size() && remaining > max)
    {
      std::vector<Node> sub(current.begin() + pos, current.begin() + pos + max);
      pos += max;
      remaining -= max;
      next.push_back(mkNode(kind, sub));
    }
    for (; pos < current.size(); ++pos) next.push_back(current[pos]);
    AlwaysAssert(next.size() >= min) << "Too few new children in mkAssociative";
    current.swap(next);
  }
  return mkNode(kind, current);
}

Node NodeManager::mkLeftAssociative(Kind kind,
                                    const std::vector<Node>& children)
{
  Node n = children[0];
  for (size_t i = 1; i < children.size(); ++i)
  {
    n = mkNode(kind, n, children[i]);
  }
  return n;
}

Node NodeManager::mkRightAssociative(Kind kind,
                                     const std::vector<Node>& children)
{
  Node n = children[children.size() - 1];
  for (size_t i = children.size() - 1; i > 0; --i)
  {
    n = mkNode(kind, children[i - 1], n);
  }
  return n;
}

Node NodeManager::mkChain(Kind kind, const std::vector<Node>& children)
{
  if (children.size() == 2) return mkNode(kind, children[0], children[1]);
  std::vector<Node> pairs;
  for (size_t i = 0; i + 1 < children.size(); ++i)
  {
    pairs.push_back(mkNode(kind, children[i], children[i + 1]));
  }
  return mkNode(kind::AND, pairs);
}

/* ---- Type constructors ---- */

TypeNode NodeManager::mkTypeNode(Kind kind, const TypeNode& child)
{
  NodeBuilder nb(this, kind);
  nb.append(child);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkTypeNode(Kind kind, const TypeNode& child1,
                                 const TypeNode& child2)
{
  NodeBuilder nb(this, kind);
  nb.append(child1).append(child2);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkTypeNode(Kind kind,
                                 const std::vector<TypeNode>& children)
{
  NodeBuilder nb(this, kind);
  nb.append(children);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkSetType(const TypeNode& elementType)
{
  return mkTypeNode(kind::SET_TYPE, elementType);
}

TypeNode NodeManager::mkBagType(const TypeNode& elementType)
{
  return mkTypeNode(kind::BAG_TYPE, elementType);
}

TypeNode NodeManager::mkSequenceType(const TypeNode& elementType)
{
  return mkTypeNode(kind::SEQUENCE_TYPE, elementType);
}

TypeNode NodeManager::mkArrayType(const TypeNode& indexType,
                                  const TypeNode& elemType)
{
  return mkTypeNode(kind::ARRAY_TYPE, indexType, elemType);
}

TypeNode NodeManager::mkSelectorType(const TypeNode& domain,
                                     const TypeNode& range)
{
  return mkTypeNode(kind::SELECTOR_TYPE, domain, range);
}

TypeNode NodeManager::mkTesterType(const TypeNode& domain)
{
  return mkTypeNode(kind::TESTER_TYPE, domain);
}

TypeNode NodeManager::mkUpdaterType(const TypeNode& domain,
                                    const TypeNode& range)
{
  return mkTypeNode(kind::UPDATER_TYPE, domain, range);
}

TypeNode NodeManager::mkInstantiatedSort(const TypeNode& sortConstructor,
                                         const std::vector<TypeNode>& params)
{
  NodeBuilder nb(this, kind::INSTANTIATED_SORT_TYPE);
  nb.append(sortConstructor);
  nb.append(params);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkSort()
{
  NodeBuilder nb(this, kind::SORT_TYPE);
  return nb.constructTypeNode();
}

/* ---- Forwarders ---- */

Node NodeManager::mkDummySkolem(const std::string& prefix, const TypeNode& type,
                                const std::string& comment, int flags)
{
  return type.getNodeManager()->getSkolemManager()->mkDummySkolem(
      prefix, type, comment, flags);
}

Node NodeManager::mkGroundTerm(const TypeNode& type)
{
  thread_local std::unordered_map<TypeNode, Node>* active = nullptr;
  // Only functions (their range) and arrays (their elements) make their
  // ground terms from those of components.
  auto needed = [](const TypeNode& t, size_t i)
  {
    return (t.getKind() == kind::FUNCTION_TYPE &&
            i + 1 == t.getNumChildren()) ||
           (t.getKind() == kind::ARRAY_TYPE && i == 1);
  };
  return expr::valueWithComponentsFirst(
      active, type, [](const TypeNode& t) { return kind::mkGroundTerm(t); },
      needed);
}

Node NodeManager::mkGroundValue(const TypeNode& type)
{
  return kind::mkGroundValue(type);
}

/* ---- Constants and built-in types ---- */

Node NodeManager::mkConstReal(const Rational& r)
{
  return mkConst(kind::CONST_RATIONAL, r);
}

Node NodeManager::mkConstInt(const Rational& r)
{
  return mkConst(kind::CONST_INTEGER, r);
}

Node NodeManager::mkConstRealOrInt(const Rational& r)
{
  return r.isIntegral() ? mkConstInt(r) : mkConstReal(r);
}

Node NodeManager::mkConstRealOrInt(const TypeNode& tn, const Rational& r)
{
  NodeManager* nm = tn.getNodeManager();
  return tn.isInteger() ? nm->mkConstInt(r) : nm->mkConstReal(r);
}

Node NodeManager::mkRealAlgebraicNumber(const RealAlgebraicNumber& ran)
{
  if (ran.isRational()) return mkConstRealOrInt(ran.toRational());
  Node inner = mkConst(kind::REAL_ALGEBRAIC_NUMBER_OP, ran);
  for (;;)
  {
    const RealAlgebraicNumber& c = inner.getConst<RealAlgebraicNumber>();
    if (c.isRational()) return mkConstRealOrInt(c.toRational());
    if (c == ran)
    {
      NodeBuilder nb(inner.getNodeManager(), kind::REAL_ALGEBRAIC_NUMBER);
      nb.append(inner);
      return nb.constructNode();
    }
    inner = mkConst(kind::REAL_ALGEBRAIC_NUMBER_OP, c);
  }
}

TypeNode NodeManager::builtinOperatorType()
{
  return mkTypeConst<TypeConstant>(BUILTIN_OPERATOR_TYPE);
}
TypeNode NodeManager::sExprType()
{
  return mkTypeConst<TypeConstant>(SEXPR_TYPE);
}
TypeNode NodeManager::booleanType()
{
  return mkTypeConst<TypeConstant>(BOOLEAN_TYPE);
}
TypeNode NodeManager::realType()
{
  return mkTypeConst<TypeConstant>(REAL_TYPE);
}
TypeNode NodeManager::integerType()
{
  return mkTypeConst<TypeConstant>(INTEGER_TYPE);
}
TypeNode NodeManager::roundingModeType()
{
  return mkTypeConst<TypeConstant>(ROUNDINGMODE_TYPE);
}
TypeNode NodeManager::stringType()
{
  return mkTypeConst<TypeConstant>(STRING_TYPE);
}
TypeNode NodeManager::regExpType()
{
  return mkTypeConst<TypeConstant>(REGEXP_TYPE);
}
TypeNode NodeManager::boundVarListType()
{
  return mkTypeConst<TypeConstant>(BOUND_VAR_LIST_TYPE);
}
TypeNode NodeManager::instPatternType()
{
  return mkTypeConst<TypeConstant>(INST_PATTERN_TYPE);
}
TypeNode NodeManager::instPatternListType()
{
  return mkTypeConst<TypeConstant>(INST_PATTERN_LIST_TYPE);
}

TypeNode NodeManager::mkBitVectorType(uint32_t size)
{
  if (size > kMaxBitWidth)
  {
    throw IllegalArgumentException(
        "size <= kMaxBitWidth", "size", __PRETTY_FUNCTION__,
        "a bit-vector of " + std::to_string(size) + " bits is too wide");
  }
  return mkTypeConst<BitVectorSize>(BitVectorSize(size));
}

TypeNode NodeManager::mkFloatingPointType(uint32_t exp, uint32_t sig)
{
  // Every floating-point theory operation needs at least two bits of each.
  if (exp < 2 || sig < 2 || exp > kMaxBitWidth || sig > kMaxBitWidth)
  {
    throw IllegalArgumentException(
        "2 <= exp <= kMaxBitWidth && 2 <= sig <= kMaxBitWidth", "exp, sig",
        __PRETTY_FUNCTION__,
        "no floating-point format has exponent size " + std::to_string(exp) +
            " and significand size " + std::to_string(sig));
  }
  return mkTypeConst<FloatingPointSize>(FloatingPointSize(exp, sig));
}

TypeNode NodeManager::mkFiniteFieldType(const Integer& size)
{
  return mkTypeConst<FiniteFieldSize>(FiniteFieldSize(size));
}

TypeNode NodeManager::mkAbstractType(Kind k)
{
  TypeNode a = mkTypeConst<AbstractType>(AbstractType(kind::ABSTRACT_TYPE));
  switch (k)
  {
    case kind::ARRAY_TYPE:
      return mkTypeNode(kind::ARRAY_TYPE, a, a);
    case kind::SET_TYPE:
      return mkTypeNode(kind::SET_TYPE, a);
    case kind::BAG_TYPE:
      return mkBagType(a);
    case kind::SEQUENCE_TYPE:
      return mkSequenceType(a);
    default:
      return mkTypeConst<AbstractType>(AbstractType(k));
  }
}

/* ---- Datatype and oracle tables ---- */

const DType& NodeManager::getDTypeForIndex(size_t index) const
{
  Assert(index < d_dtypes.size()) << "datatype index out of range";
  return *d_dtypes[index];
}

const DType& NodeManager::getDTypeFor(const TypeNode& tn) const
{
  /* Follow the links iteratively down to the DATATYPE_TYPE node. */
  TypeNode t = tn;
  for (;;)
  {
    switch (t.getKind())
    {
      case kind::DATATYPE_TYPE:
        return getDTypeForIndex(getAttribute(t, expr::DatatypeIndexAttr()));
      case kind::TUPLE_TYPE:
        t = getAttribute(t, expr::TupleDatatypeAttr());
        break;
      case kind::NULLABLE_TYPE:
        t = getAttribute(t, expr::NullableDatatypeAttr());
        break;
      default:
        t = t[0];
        break;
    }
  }
}

const DType& NodeManager::getDTypeFor(TNode n) const
{
  return getDTypeFor(TypeNode::fromNode(n));
}

const Oracle& NodeManager::getOracleFor(const Node& n) const
{
  uint64_t index = getAttribute(n, expr::OracleIndexAttr());
  Assert(index < d_oracles.size()) << "oracle index out of range";
  return *d_oracles[index];
}

void NodeManager::deleteAttributes(const expr::attr::AttrIdVec& ids)
{
  d_attrManager->deleteAttributes(ids);
}

}  // namespace quzo::internal
