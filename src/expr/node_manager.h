/*
 * NodeManager: owner of every node value of one thread.
 *
 * There is one node manager per thread, made on the first call of
 * currentNodeManager() on that thread and torn down when the thread ends. It
 * holds the node pool (hash-consing), the id counter, the zombie list and the
 * list of pinned values, the attribute store, the operator node of every
 * operator kind, the caches that share sorts, variables, nullary operators,
 * tuple, record and nullable types, the datatype and oracle tables, and the
 * thread's skolem and bound-variable managers.
 *
 * Every node value records its manager; operations on a node (its type, its
 * attributes) work on that manager, not on the calling thread's. Nothing here
 * is locked: a manager and its nodes are used on the manager's thread only.
 *
 * The methods are grouped by the file that defines them:
 *   node_manager.cpp        lifecycle, pool, zombies, teardown, operators,
 *                           node construction, constants, built-in types
 *   node_manager_types.cpp  function and sort types, symbols, datatype
 *                           resolution, tuple/record/nullable types, oracles
 *   type_checker.cpp        getType
 *
 * Ids: the counter starts at 1, so the null node value alone has id 0.
 *
 * Thread end with live handles: when the thread's manager is torn down while
 * handles outside the manager still hold some of its values (unpinned ones),
 * the manager frees everything it can and then stays allocated, detached from
 * the thread ("orphaned"). Such a handle may still be copied, compared,
 * walked (kind, children, id) and released, from one thread at a time; the
 * release of the last one frees the remaining values, the pinned ones
 * included, and the manager. Its attributes are gone with the teardown: a
 * variable has no name any more (it prints as var_ and its id) and no type
 * (getType raises "the type of this symbol is unknown"), so code that needs
 * them must finish before the thread ends. A handle held on a pinned value
 * alone cannot be detected (pinned counts are sticky): callers must drop
 * handles on pinned values before the thread ends. Making a node on a thread
 * whose manager is torn down is a broken invariant (a fatal failure); the
 * public interface checks for it first.
 */
#ifndef QUZO__EXPR__NODE_MANAGER_H
#define QUZO__EXPR__NODE_MANAGER_H

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "expr/attribute.h"
#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node.h"
#include "expr/node_builder.h"
#include "expr/node_value.h"
#include "expr/node_value_pool.h"
#include "expr/payload_kinds.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class SkolemManager;
class BoundVarManager;
class DType;
class Integer;
class Rational;
class RealAlgebraicNumber;
class Oracle;

/** The callable behind an ORACLE node. */
using OracleFunction =
    std::function<std::vector<Node>(const std::vector<Node>&)>;

/* Attribute kinds of the node kernel. */
namespace expr
{
namespace attr
{
struct TypeCheckedTag
{
};
struct UnresolvedDatatypeTag
{
};
struct SortArityTag
{
};
struct DatatypeIndexTag
{
};
struct OracleIndexTag
{
};
struct TupleDatatypeTag
{
};
struct NullableDatatypeTag
{
};
struct FunctionBoundVarListTag
{
};
}  // namespace attr
using TypeAttr = Attribute<attr::TypeTag, TypeNode>;
using TypeCheckedAttr = Attribute<attr::TypeCheckedTag, bool>;
using UnresolvedDatatypeAttr = Attribute<attr::UnresolvedDatatypeTag, bool>;
using SortArityAttr = Attribute<attr::SortArityTag, uint64_t>;
using DatatypeIndexAttr = Attribute<attr::DatatypeIndexTag, uint64_t>;
using OracleIndexAttr = Attribute<attr::OracleIndexTag, uint64_t>;
using TupleDatatypeAttr = Attribute<attr::TupleDatatypeTag, TypeNode>;
using NullableDatatypeAttr = Attribute<attr::NullableDatatypeTag, TypeNode>;
using FunctionBoundVarListAttr = Attribute<attr::FunctionBoundVarListTag, Node>;
}  // namespace expr

/* Attribute kinds with their long-standing names. */
struct VarNameTag
{
};
struct IsConstTag
{
};
struct IsConstComputedTag
{
};
using NameAttr = expr::Attribute<VarNameTag, std::string>;
using IsConstAttr = expr::Attribute<IsConstTag, bool>;
using IsConstComputedAttr = expr::Attribute<IsConstComputedTag, bool>;

/** Tuple types by component types (a trie over the component list). */
class TupleTypeTrie
{
 public:
  TupleTypeTrie() = default;
  TupleTypeTrie(TupleTypeTrie&&) = default;
  TupleTypeTrie& operator=(TupleTypeTrie&&) = default;
  /** Iterative: the trie is as deep as the longest tuple. */
  ~TupleTypeTrie() { clear(); }
  TypeNode getTupleType(NodeManager* nm, const std::vector<TypeNode>& types,
                        unsigned index = 0);
  void clear();

 private:
  std::map<TypeNode, TupleTypeTrie> d_children;
  TypeNode d_data;
};

/** Record types by (field type, field name) sequences. */
class RecordTypeTrie
{
 public:
  RecordTypeTrie() = default;
  RecordTypeTrie(RecordTypeTrie&&) = default;
  RecordTypeTrie& operator=(RecordTypeTrie&&) = default;
  /** Iterative: the trie is as deep as the widest record. */
  ~RecordTypeTrie() { clear(); }
  TypeNode getRecordType(
      NodeManager* nm,
      const std::vector<std::pair<std::string, TypeNode>>& fields,
      unsigned index = 0);
  void clear();

 private:
  std::map<TypeNode, std::map<std::string, RecordTypeTrie>> d_children;
  TypeNode d_data;
};

class NodeManager
{
  friend class NodeBuilder;
  friend class expr::NodeValue;
  friend class NodeManagerTestAccess;

 public:
  /** The zombie count above which reclamation runs. */
  static constexpr size_t ZOMBIE_THRESHOLD = 5000;

  /** The calling thread's node manager, made on first use. */
  static NodeManager* currentNodeManager();

  NodeManager(const NodeManager&) = delete;
  NodeManager& operator=(const NodeManager&) = delete;

  SkolemManager* getSkolemManager() const { return d_skManager.get(); }
  BoundVarManager* getBoundVarManager() const { return d_bvManager.get(); }

  /* ---- Attributes (of the node's own manager) ---- */
  template <class AttrKind>
  static typename AttrKind::value_type getAttribute(TNode n, const AttrKind& a)
  {
    return attrs(n.getNodeValue())->getAttribute(n.getNodeValue(), a);
  }
  template <class AttrKind>
  static typename AttrKind::value_type getAttribute(const TypeNode& n,
                                                    const AttrKind& a)
  {
    return attrs(n.getNodeValue())->getAttribute(n.getNodeValue(), a);
  }
  template <class AttrKind>
  static bool hasAttribute(TNode n, const AttrKind& a)
  {
    return attrs(n.getNodeValue())->hasAttribute(n.getNodeValue(), a);
  }
  template <class AttrKind>
  static bool hasAttribute(const TypeNode& n, const AttrKind& a)
  {
    return attrs(n.getNodeValue())->hasAttribute(n.getNodeValue(), a);
  }
  template <class AttrKind>
  static void setAttribute(TNode n, const AttrKind& a,
                           const typename AttrKind::value_type& v)
  {
    attrs(n.getNodeValue())->setAttribute(n.getNodeValue(), a, v);
  }
  template <class AttrKind>
  static void setAttribute(const TypeNode& n, const AttrKind& a,
                           const typename AttrKind::value_type& v)
  {
    attrs(n.getNodeValue())->setAttribute(n.getNodeValue(), a, v);
  }
  /** Removes the named attribute kinds from every node of this manager. */
  void deleteAttributes(const expr::attr::AttrIdVec& ids);
  expr::attr::AttributeManager* getAttributeManager() const
  {
    return d_attrManager.get();
  }

  /* ---- Pool, ids and zombies (node_manager.cpp) ---- */
  /** True unless a reclamation or an attribute deletion is running. */
  bool safeToReclaimZombies() const;
  /** Frees the zombies whose count is still 0 (one level per pass). */
  void reclaimZombies();
  size_t poolSize() const { return d_pool.size(); }
  size_t zombieCount() const { return d_zombies.size(); }
  size_t maxedOutCount() const { return d_maxedOut.size(); }
  /** Node values currently allocated by this manager. */
  size_t liveValueCount() const { return d_liveValues; }
  /** The id the next new value will get. */
  uint64_t nextId() const { return d_nextId; }
  /** Bytes of the pool's table (for benchmarks). */
  size_t poolMemoryUsage() const { return d_pool.memoryUsage(); }

  /* ---- Operators ---- */
  /** True for kinds of metakind OPERATOR or PARAMETERIZED. */
  static bool hasOperator(Kind k);
  /** The BUILTIN operator node of kind k, or null; k below LAST_KIND. */
  TNode operatorOf(Kind k) const
  {
    Assert(k >= 0 && k < kind::LAST_KIND) << "kind out of range";
    return TNode(d_operators[k]);
  }
  /** The kind of the application that an operator node makes. */
  static Kind operatorToKind(const expr::NodeValue* nv);
  static Kind operatorToKind(TNode n)
  {
    return operatorToKind(n.getNodeValue());
  }
  static bool isAbstractableTypeKind(Kind k);

  /* ---- Building nodes ---- */
  Node mkNode(Kind kind);
  static Node mkNode(Kind kind, TNode child1);
  static Node mkNode(Kind kind, TNode child1, TNode child2);
  static Node mkNode(Kind kind, TNode child1, TNode child2, TNode child3);
  Node mkNode(Kind kind, std::initializer_list<TNode> children);
  Node mkNode(Kind kind, const std::vector<Node>& children);
  Node mkNode(Kind kind, const std::vector<TNode>& children);
  /** An application of op (a BUILTIN operator only sets the kind). */
  static Node mkNode(TNode op, TNode child1);
  Node mkNode(TNode op, std::initializer_list<TNode> children);
  Node mkNode(TNode op, const std::vector<Node>& children);

  /** true for none, the element for one, else the AND of all. */
  template <class T>
  Node mkAnd(const std::vector<T>& children);
  /** false for none, the element for one, else the OR of all. */
  template <class T>
  Node mkOr(const std::vector<T>& children);
  /** For AND, OR, ADD and MULT: nests children beyond the maximum arity. */
  Node mkAssociative(Kind kind, const std::vector<Node>& children);
  Node mkLeftAssociative(Kind kind, const std::vector<Node>& children);
  Node mkRightAssociative(Kind kind, const std::vector<Node>& children);
  /** The AND of the kind over adjacent pairs (one pair: that node). */
  Node mkChain(Kind kind, const std::vector<Node>& children);

  /* ---- Type constructors ---- */
  TypeNode mkSetType(const TypeNode& elementType);
  TypeNode mkBagType(const TypeNode& elementType);
  TypeNode mkSequenceType(const TypeNode& elementType);
  TypeNode mkArrayType(const TypeNode& indexType, const TypeNode& elemType);
  TypeNode mkSelectorType(const TypeNode& domain, const TypeNode& range);
  TypeNode mkTesterType(const TypeNode& domain);
  TypeNode mkUpdaterType(const TypeNode& domain, const TypeNode& range);
  TypeNode mkInstantiatedSort(const TypeNode& sortConstructor,
                              const std::vector<TypeNode>& params);
  /** A new unnamed sort on every call. */
  TypeNode mkSort();
  TypeNode mkTypeNode(Kind kind, const TypeNode& child);
  TypeNode mkTypeNode(Kind kind, const TypeNode& child1,
                      const TypeNode& child2);
  TypeNode mkTypeNode(Kind kind, const std::vector<TypeNode>& children);

  /* ---- Forwarders ---- */
  Node mkDummySkolem(const std::string& prefix, const TypeNode& type,
                     const std::string& comment = "", int flags = 0);
  /** A closed term of the type (kind::mkGroundTerm). */
  Node mkGroundTerm(const TypeNode& type);
  /** The first value of the type's enumerator. */
  Node mkGroundValue(const TypeNode& type);

  /* ---- Constants ---- */
  /** The constant of the single kind whose payload class is T. */
  template <class T>
  Node mkConst(const T& val)
  {
    constexpr Kind k = kind::metakind::constantKindOf<T>();
    static_assert(k != kind::UNDEFINED_KIND,
                  "payload class serves no kind or several: give the kind");
    return mkConstInternal<T>(k, val);
  }
  /** The constant of kind k with payload val (k is not checked). */
  template <class T>
  Node mkConst(Kind k, const T& val)
  {
    return mkConstInternal<T>(k, val);
  }
  template <class T>
  TypeNode mkConstType(Kind k, const T& val)
  {
    return TypeNode(mkConstValue<T>(k, val));
  }
  template <class T>
  TypeNode mkTypeConst(const T& val)
  {
    return TypeNode(mkConstValue<T>(kind::metakind::constantKindOf<T>(), val));
  }
  Node mkConstReal(const Rational& r);
  Node mkConstInt(const Rational& r);
  /** CONST_INTEGER when the denominator is 1, else CONST_RATIONAL. */
  Node mkConstRealOrInt(const Rational& r);
  /** CONST_INTEGER for the integer type, else CONST_RATIONAL. */
  static Node mkConstRealOrInt(const TypeNode& tn, const Rational& r);
  Node mkRealAlgebraicNumber(const RealAlgebraicNumber& ran);

  /* ---- Built-in types ---- */
  TypeNode builtinOperatorType();
  TypeNode sExprType();
  TypeNode booleanType();
  TypeNode realType();
  TypeNode integerType();
  TypeNode roundingModeType();
  TypeNode stringType();
  TypeNode regExpType();
  TypeNode boundVarListType();
  TypeNode instPatternType();
  TypeNode instPatternListType();
  /**
   * The widest bit-vector, and floating-point exponent or significand, that
   * the manager makes: 2^width, a type's cardinality, must stay within
   * Integer::kMaxBits. A bit-vector of width 0 is allowed (the type of the
   * empty bit-vector); the public interface refuses it.
   */
  static constexpr uint32_t kMaxBitWidth = (uint32_t(1) << 27) - 1;
  /** @throws IllegalArgumentException for a size above kMaxBitWidth */
  TypeNode mkBitVectorType(uint32_t size);
  /**
   * @throws IllegalArgumentException unless both sizes are from 2 to
   * kMaxBitWidth
   */
  TypeNode mkFloatingPointType(uint32_t exp, uint32_t sig);
  TypeNode mkFiniteFieldType(const Integer& size);
  TypeNode mkAbstractType(Kind k);

  /* ---- Function and sort types, symbols (node_manager_types.cpp) ---- */
  TypeNode mkFunctionType(const std::vector<TypeNode>& sorts);
  TypeNode mkFunctionType(const TypeNode& domain, const TypeNode& range);
  TypeNode mkFunctionType(const std::vector<TypeNode>& argTypes,
                          const TypeNode& range);
  TypeNode mkPredicateType(const std::vector<TypeNode>& argTypes);
  TypeNode mkConstructorType(const std::vector<TypeNode>& argTypes,
                             const TypeNode& range);
  TypeNode mkSort(const std::string& name, bool fresh = false);
  TypeNode mkSortInternal(const std::string& name, size_t arity, bool fresh);
  TypeNode mkSortConstructor(const std::string& name, size_t arity,
                             bool fresh = false)
  {
    return mkSortInternal(name, arity, fresh);
  }
  TypeNode mkUnresolvedDatatypeSort(const std::string& name, size_t arity = 0);
  Node mkNullaryOperator(const TypeNode& type, Kind k);
  Node mkVar(const std::string& name, const TypeNode& type, bool fresh);
  static Node mkVar(const TypeNode& type);
  static Node mkBoundVar(const TypeNode& type);
  static Node mkBoundVar(const std::string& name, const TypeNode& type);
  static Node mkRawSymbol(const std::string& name, const TypeNode& type);
  static Node mkInstConstant(const TypeNode& type);
  /** The application kind for a function-like term, or UNDEFINED_KIND. */
  static Kind getKindForFunction(TNode fun);
  /** The cached list of fresh bound variables for the arguments of ftype. */
  static Node getFunctionTypeBoundVarList(const TypeNode& ftype);

  /* ---- Datatypes ---- */
  TypeNode mkDatatypeType(const DType& dt);
  std::vector<TypeNode> mkMutualDatatypeTypes(const std::vector<DType>& dts);
  const DType& getDTypeForIndex(size_t index) const;
  const DType& getDTypeFor(const TypeNode& tn) const;
  const DType& getDTypeFor(TNode n) const;
  TypeNode mkTupleType(const std::vector<TypeNode>& types);
  TypeNode mkRecordType(
      const std::vector<std::pair<std::string, TypeNode>>& fields);
  TypeNode mkNullableType(const TypeNode& type);

  /* ---- Oracles ---- */
  Node mkOracle(const OracleFunction& fn);
  const Oracle& getOracleFor(const Node& n) const;

  /* ---- Types (type_checker.cpp) ---- */
  /**
   * The type of n (computed and cached on first request), or the null type
   * when a type rule rejected n or a subterm, after writing its message to
   * errOut when that is not null. Works on n's own manager.
   */
  static TypeNode getType(TNode n, bool check = false,
                          std::ostream* errOut = nullptr);

 private:
  NodeManager();
  ~NodeManager();
  friend struct NodeManagerHolder;

  static expr::attr::AttributeManager* attrs(const expr::NodeValue* nv)
  {
    return nv->getNodeManager()->d_attrManager.get();
  }

  /* Pool and ids. */
  expr::NodeValue* poolLookup(const expr::NodeValue* nv, size_t hash) const
  {
    return d_pool.find(nv, hash);
  }
  void poolInsert(expr::NodeValue* nv, size_t hash) { d_pool.insert(nv, hash); }
  void poolRemove(expr::NodeValue* nv) { d_pool.erase(nv); }
  uint64_t drawId() { return d_nextId++; }

  /* Counting hand-over points (from NodeValue). */
  void markForDeletion(expr::NodeValue* nv);
  void markRefCountMaxedOut(expr::NodeValue* nv) { d_maxedOut.push_back(nv); }
  /** Frees one zombie (its count is 0). */
  void reclaimOne(expr::NodeValue* nv);

  /* Teardown. Returns false when the manager had to be orphaned. */
  bool teardown();
  void freePinnedAndFinish();
  bool hasExternalReferences() const;
  void maybeFinishOrphan();

  template <class T>
  expr::NodeValue* mkConstValue(Kind k, const T& val)
  {
    expr::NodeValueTemplate tmpl(k, this, &val);
    expr::NodeValue* nv = d_pool.find(tmpl.get());
    if (nv != nullptr) return nv;
    static_assert(alignof(T) <= alignof(expr::NodeValue*),
                  "payload alignment must fit the slot array");
    void* mem = std::malloc(sizeof(expr::NodeValue) + sizeof(T));
    if (mem == nullptr) throw std::bad_alloc();
    nv = new (mem) expr::NodeValue(drawId(), k, 0, this);
    try
    {
      new (nv->slots()) T(val);
    }
    catch (...)
    {
      std::free(mem);
      throw;
    }
    ++d_liveValues;
    d_pool.insert(nv);
    return nv;
  }
  template <class T>
  Node mkConstInternal(Kind k, const T& val)
  {
    return Node(mkConstValue<T>(k, val));
  }

  /* Datatype resolution. */
  std::vector<TypeNode> resolveDatatypeGroup(
      const std::vector<DType>& dts, const std::vector<TypeNode>& unresolved);
  TypeNode newSortType(const std::string& name, size_t arity);

  /* ---- Members, in construction order ---- */
  std::unique_ptr<SkolemManager> d_skManager;
  std::unique_ptr<BoundVarManager> d_bvManager;
  expr::NodeValuePool d_pool;
  uint64_t d_nextId;
  std::unique_ptr<expr::attr::AttributeManager> d_attrManager;
  /** The value that reclamation is freeing at the moment. */
  expr::NodeValue* d_nodeUnderDeletion;
  /** Set while a reclamation (or the teardown's attribute clearing) runs. */
  bool d_inReclaimZombies;
  /**
   * The zombies: values whose count fell to 0, each listed once (the value's
   * d_inZombieSet bit says it is listed). A listed value may have been
   * revived since; reclamation skips those.
   */
  std::vector<expr::NodeValue*> d_zombies;
  /** Values pinned at the maximum count, in the order they reached it. */
  std::vector<expr::NodeValue*> d_maxedOut;
  /** The BUILTIN operator node of each operator kind; null elsewhere. */
  Node d_operators[kind::LAST_KIND];
  std::map<Kind, std::map<TypeNode, Node>> d_nullaryOps;
  std::vector<std::unique_ptr<DType>> d_dtypes;
  std::vector<std::unique_ptr<Oracle>> d_oracles;
  std::map<std::pair<std::string, size_t>, TypeNode> d_sortCache;
  std::map<std::pair<std::string, TypeNode>, Node> d_varCache;
  TupleTypeTrie d_tupleTypeTrie;
  std::map<TypeNode, TypeNode> d_nullableCache;
  RecordTypeTrie d_recordTypeTrie;
  /** Values allocated and not yet freed (the null value not counted). */
  size_t d_liveValues;
  /** Set when the thread ended while outside handles held values. */
  bool d_orphaned;
};

template <class T>
Node NodeManager::mkAnd(const std::vector<T>& children)
{
  if (children.empty()) return mkConst(true);
  if (children.size() == 1) return Node(children[0]);
  NodeBuilder nb(this, kind::AND);
  for (const T& c : children) nb.append(c);
  return nb.constructNode();
}

template <class T>
Node NodeManager::mkOr(const std::vector<T>& children)
{
  if (children.empty()) return mkConst(false);
  if (children.size() == 1) return Node(children[0]);
  NodeBuilder nb(this, kind::OR);
  for (const T& c : children) nb.append(c);
  return nb.constructNode();
}

}  // namespace quzo::internal

#endif
