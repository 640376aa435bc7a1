/* Making, naming and identifying skolems. */
#include "expr/skolem_manager.h"

#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/sort_to_term.h"
#include "support/check.h"
#include "support/exception.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{

SkolemManager::SkolemManager() : d_nameCounter(0) {}

SkolemManager::~SkolemManager() = default;

bool SkolemManager::KeyLess::operator()(const Key& a, const Key& b) const
{
  if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
  if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
  return std::get<2>(a) < std::get<2>(b);
}

Node SkolemManager::packIndices(const std::vector<Node>& indices)
{
  if (indices.empty()) return Node();
  if (indices.size() == 1) return indices[0];
  NodeManager* nm = indices[0].getNodeManager();
  return nm->mkNode(kind::SEXPR, indices);
}

std::vector<Node> SkolemManager::unpackIndex(const Node& index)
{
  if (index.isNull()) return {};
  if (index.getKind() == kind::SEXPR)
  {
    return std::vector<Node>(index.begin(), index.end());
  }
  return {index};
}

uint32_t SkolemManager::internalIdOfIndex(const Node& index)
{
  Node n = index.getKind() == kind::SEXPR ? index[0] : index;
  if (n.getKind() != kind::CONST_INTEGER) return 0;
  /* The low 32 bits of the magnitude of the numerator. */
  Integer v = n.getConst<Rational>().getNumerator().abs();
  return static_cast<uint32_t>(v.extractBitRange(32, 0).getUnsignedLong());
}

Node SkolemManager::mkSkolem(SkolemId id, const std::vector<Node>& indices)
{
  return mkTypedSkolem(id, getTypeForSkolemId(id, indices), indices);
}

Node SkolemManager::mkSkolemWithIndex(SkolemId id, const Node& index)
{
  std::vector<Node> indices = unpackIndex(index);
  return mkTypedSkolem(id, getTypeForSkolemId(id, indices), indices);
}

Node SkolemManager::mkTypedSkolem(SkolemId id, const TypeNode& type,
                                  const std::vector<Node>& indices)
{
  return mkTypedSkolem(id, type, packIndices(indices));
}

Node SkolemManager::mkTypedSkolem(SkolemId id, const TypeNode& type,
                                  const Node& index)
{
  Key key(id, type, index);
  auto it = d_skolemByKey.find(key);
  if (it != d_skolemByKey.end()) return it->second;
  std::stringstream prefix;
  prefix << "@";
  if (id == SkolemId::INTERNAL)
  {
    prefix << static_cast<InternalSkolemId>(internalIdOfIndex(index));
  }
  else
  {
    prefix << id;
  }
  Node k = mkSkolemNode(kind::SKOLEM, prefix.str(), type, 0);
  if (id == SkolemId::PURIFY)
  {
    NodeManager::setAttribute(k, PurifiedTermAttr(), index);
  }
  d_skolemByKey.emplace(key, k);
  d_keyBySkolem.emplace(k, key);
  return k;
}

Node SkolemManager::mkInternalSkolem(InternalSkolemId iid, const TypeNode& type,
                                     const std::vector<Node>& indices)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> all;
  all.push_back(nm->mkConstInt(Rational(static_cast<uint32_t>(iid))));
  all.insert(all.end(), indices.begin(), indices.end());
  return mkTypedSkolem(SkolemId::INTERNAL, type, all);
}

Node SkolemManager::mkPurifySkolem(const Node& t)
{
  /* The type is t's own, also when t is an SEXPR (whose packed index reads
   * back as its children, so the type rule would see the first child
   * instead of t). For every other term this is the skolem that
   * mkSkolemWithIndex(PURIFY, t) gives. */
  return t.getNodeManager()->getSkolemManager()->mkTypedSkolem(
      SkolemId::PURIFY, t.getType(), t);
}

Node SkolemManager::mkDummySkolem(const std::string& prefix,
                                  const TypeNode& type,
                                  const std::string& comment, int flags)
{
  (void)comment;
  return mkSkolemNode(kind::DUMMY_SKOLEM, prefix, type, flags);
}

Node SkolemManager::mkSkolemNode(Kind k, const std::string& prefix,
                                 const TypeNode& type, int flags)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  NodeBuilder nb(nm, k);
  Node n = nb.constructNode();
  std::string name = prefix;
  if ((flags & SKOLEM_EXACT_NAME) == 0)
  {
    name += "_" + std::to_string(++d_nameCounter);
  }
  NodeManager::setAttribute(n, NameAttr(), name);
  NodeManager::setAttribute(n, expr::TypeAttr(), type);
  NodeManager::setAttribute(n, expr::TypeCheckedAttr(), true);
  return n;
}

const SkolemManager::Key* SkolemManager::lookupKey(TNode k) const
{
  auto it = d_keyBySkolem.find(Node(k));
  return it == d_keyBySkolem.end() ? nullptr : &it->second;
}

bool SkolemManager::isSkolem(TNode k, SkolemId& id, Node& index)
{
  if (k.getKind() != kind::SKOLEM) return false;
  const Key* key = k.getNodeManager()->getSkolemManager()->lookupKey(k);
  AlwaysAssert(key != nullptr) << "a SKOLEM node not made by its manager";
  id = std::get<0>(*key);
  index = std::get<2>(*key);
  return true;
}

SkolemId SkolemManager::getSkolemId(TNode k)
{
  SkolemId id = SkolemId::NONE;
  Node index;
  isSkolem(k, id, index);
  return id;
}

std::vector<Node> SkolemManager::getSkolemIndices(TNode k)
{
  SkolemId id;
  Node index;
  if (!isSkolem(k, id, index)) return {};
  return unpackIndex(index);
}

InternalSkolemId SkolemManager::getInternalSkolemId(TNode k)
{
  SkolemId id;
  Node index;
  if (!isSkolem(k, id, index) || id != SkolemId::INTERNAL)
  {
    return InternalSkolemId::NONE;
  }
  return static_cast<InternalSkolemId>(internalIdOfIndex(index));
}

bool SkolemManager::isAbstractValueSkolem(TNode k)
{
  return getInternalSkolemId(k) == InternalSkolemId::ABSTRACT_VALUE;
}

size_t SkolemManager::getNumIndicesForSkolemId(SkolemId id) const
{
  int32_t n = numIndicesForSkolemId(id);
  if (n < 0)
  {
    /* A client can name any identifier, so this is an error of the request,
     * not of the solver. */
    std::stringstream ss;
    ss << "Unknown skolem kind " << id;
    throw Exception(ss.str());
  }
  return static_cast<size_t>(n);
}

/* ---- The type rule of each identifier ---- */

namespace
{

/**
 * Reads the index terms of one identifier's type rule, refusing lists that
 * are too short or terms of the wrong shape with an Exception (the public
 * interface passes index terms that a client chose).
 */
class IndexReader
{
 public:
  IndexReader(SkolemId id, const std::vector<Node>& indices)
      : d_id(id), d_indices(indices)
  {
  }
  const Node& term(size_t i) const
  {
    if (i >= d_indices.size())
    {
      refuse("needs at least " + std::to_string(i + 1) + " index terms, got " +
             std::to_string(d_indices.size()));
    }
    return d_indices[i];
  }
  TypeNode typeOf(size_t i) const { return term(i).getType(); }
  /** The sort that a SORT_TO_TERM index term stands for. */
  TypeNode sortOf(size_t i) const
  {
    const Node& n = term(i);
    if (n.getKind() != kind::SORT_TO_TERM)
    {
      refuse("expects a sort as index term " + std::to_string(i));
    }
    return n.getConst<SortToTerm>().getType();
  }
  /** The low 32 bits of the magnitude of an integer constant. */
  uint32_t intOf(size_t i) const
  {
    const Node& n = term(i);
    if (n.getKind() != kind::CONST_INTEGER)
    {
      refuse("expects an integer constant as index term " + std::to_string(i));
    }
    Integer v = n.getConst<Rational>().getNumerator().abs();
    return static_cast<uint32_t>(v.extractBitRange(32, 0).getUnsignedLong());
  }
  /** Child j of t, which must have one. */
  TypeNode component(const TypeNode& t, size_t j) const
  {
    if (j >= t.getNumChildren())
    {
      refuse("cannot take component " + std::to_string(j) + " of the type " +
             t.toString());
    }
    return t[j];
  }
  /** Child j of the term n, which must have one. */
  Node child(const Node& n, size_t j) const
  {
    if (j >= n.getNumChildren())
    {
      refuse("expects an index term with a child " + std::to_string(j));
    }
    return n[j];
  }
  /** Argument type i of a function type t. */
  TypeNode argType(const TypeNode& t, size_t i) const
  {
    if (!t.isFunction() || i + 1 >= t.getNumChildren())
    {
      refuse("expects a function with an argument " + std::to_string(i) +
             ", got the type " + t.toString());
    }
    return t[i];
  }
  /** The type of bound variable i of a binder. */
  TypeNode boundVarType(const Node& q, size_t i) const
  {
    if (!q.isClosure() || i >= q[0].getNumChildren())
    {
      refuse("expects a binder with a bound variable " + std::to_string(i));
    }
    return q[0][i].getType();
  }

 private:
  [[noreturn]] void refuse(const std::string& what) const
  {
    throw Exception("the skolem identifier " + std::to_string(d_id) + " " +
                    what);
  }

  SkolemId d_id;
  const std::vector<Node>& d_indices;
};

}  // namespace

TypeNode SkolemManager::getTypeForSkolemId(SkolemId id,
                                           const std::vector<Node>& indices)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  IndexReader in(id, indices);
  TypeNode intType = nm->integerType();
  switch (id)
  {
    case SkolemId::INTERNAL:
    case SkolemId::NONE:
      return TypeNode();
    case SkolemId::PURIFY:
    case SkolemId::TRANSCENDENTAL_PURIFY:
      return in.typeOf(0);
    case SkolemId::GROUND_TERM:
    case SkolemId::ARITH_VTS_INFINITY:
    case SkolemId::ARITH_VTS_INFINITY_FREE:
    case SkolemId::WITNESS_STRING_LENGTH:
      return in.sortOf(0);
    case SkolemId::ARRAY_DEQ_DIFF:
      return in.component(in.typeOf(0), 0);
    case SkolemId::BV_EMPTY:
      return nm->mkBitVectorType(0);
    case SkolemId::DIV_BY_ZERO:
      return nm->mkFunctionType(nm->realType(), nm->realType());
    case SkolemId::INT_DIV_BY_ZERO:
    case SkolemId::MOD_BY_ZERO:
    case SkolemId::STRINGS_OCCUR_INDEX:
    case SkolemId::STRINGS_OCCUR_INDEX_RE:
    case SkolemId::STRINGS_OCCUR_LEN_RE:
    case SkolemId::STRINGS_ITOS_RESULT:
    case SkolemId::STRINGS_STOI_RESULT:
    case SkolemId::BAGS_CARD_COMBINE:
    case SkolemId::BAGS_MAP_SUM:
      return nm->mkFunctionType(intType, intType);
    case SkolemId::TRANSCENDENTAL_PURIFY_ARG:
    case SkolemId::TRANSCENDENTAL_SINE_PHASE_SHIFT:
    case SkolemId::ARITH_VTS_DELTA:
    case SkolemId::ARITH_VTS_DELTA_FREE:
      return nm->realType();
    case SkolemId::SHARED_SELECTOR:
      return nm->mkSelectorType(in.sortOf(0), in.sortOf(1));
    case SkolemId::HO_DEQ_DIFF:
      return in.argType(in.typeOf(0), in.intOf(2));
    case SkolemId::QUANTIFIERS_SKOLEMIZE:
      return in.boundVarType(in.term(0), in.intOf(1));
    case SkolemId::WITNESS_INV_CONDITION:
      return in.boundVarType(in.term(0), 0);
    case SkolemId::STRINGS_NUM_OCCUR:
    case SkolemId::STRINGS_NUM_OCCUR_RE:
    case SkolemId::STRINGS_DEQ_DIFF:
    case SkolemId::STRINGS_STOI_NON_DIGIT:
    case SkolemId::BAGS_FOLD_CARD:
    case SkolemId::BAGS_DISTINCT_ELEMENTS_SIZE:
    case SkolemId::BAGS_MAP_INDEX:
    case SkolemId::SETS_FOLD_CARD:
      return intType;
    case SkolemId::STRINGS_REPLACE_ALL_RESULT:
    case SkolemId::BAGS_DISTINCT_ELEMENTS_UNION_DISJOINT:
    case SkolemId::BAGS_FOLD_UNION_DISJOINT:
    case SkolemId::SETS_FOLD_UNION:
      return nm->mkFunctionType(intType, in.typeOf(0));
    case SkolemId::RE_FIRST_MATCH_PRE:
    case SkolemId::RE_FIRST_MATCH:
    case SkolemId::RE_FIRST_MATCH_POST:
    case SkolemId::RE_UNFOLD_POS_COMPONENT:
      return nm->stringType();
    case SkolemId::BAGS_FOLD_COMBINE:
    case SkolemId::SETS_FOLD_COMBINE:
      return nm->mkFunctionType(intType, in.typeOf(1));
    case SkolemId::BAGS_FOLD_ELEMENTS:
    case SkolemId::BAGS_DISTINCT_ELEMENTS:
    case SkolemId::SETS_FOLD_ELEMENTS:
      return nm->mkFunctionType(intType, in.component(in.typeOf(0), 0));
    case SkolemId::BAGS_CHOOSE:
    case SkolemId::SETS_CHOOSE:
    {
      TypeNode t = in.typeOf(0);
      return nm->mkFunctionType(t, in.component(t, 0));
    }
    case SkolemId::BAGS_MAP_PREIMAGE_INJECTIVE:
      return in.argType(in.typeOf(0), 0);
    case SkolemId::BAGS_DEQ_DIFF:
    case SkolemId::SETS_DEQ_DIFF:
      return in.component(in.typeOf(0), 0);
    case SkolemId::TABLES_GROUP_PART:
    case SkolemId::RELATIONS_GROUP_PART:
    {
      TypeNode p = in.component(in.typeOf(0), 0);
      return nm->mkFunctionType(in.component(p, 0), p);
    }
    case SkolemId::TABLES_GROUP_PART_ELEMENT:
    case SkolemId::RELATIONS_GROUP_PART_ELEMENT:
      return in.component(in.component(in.typeOf(0), 0), 0);
    case SkolemId::SETS_MAP_DOWN_ELEMENT:
      return in.component(in.child(in.term(0), 1).getType(), 0);
    case SkolemId::FP_MIN_ZERO:
    case SkolemId::FP_MAX_ZERO:
    {
      TypeNode s = in.sortOf(0);
      return nm->mkFunctionType({s, s}, nm->mkBitVectorType(1));
    }
    case SkolemId::FP_TO_UBV:
    case SkolemId::FP_TO_SBV:
      return nm->mkFunctionType({nm->roundingModeType(), in.sortOf(0)},
                                in.sortOf(1));
    case SkolemId::FP_TO_REAL:
      return nm->mkFunctionType(in.sortOf(0), nm->realType());
    case SkolemId::BV_TO_INT_UF:
    {
      TypeNode t = in.typeOf(0);
      in.argType(t, 0);
      std::vector<TypeNode> args;
      for (const TypeNode& a : t.getArgTypes())
      {
        args.push_back(a.isBitVector() ? intType : a);
      }
      TypeNode range = t.getRangeType();
      return nm->mkFunctionType(args, range.isBitVector() ? intType : range);
    }
  }
  /* A value outside the enumeration. */
  return TypeNode();
}

/* ---- Purification and expansion ---- */

Node SkolemManager::lookupSkolemOrigin(const Node& k)
{
  if (k.isNull()) return k;
  const Node* t = k.getNodeManager()->getAttributeManager()->findAttribute(
      k.getNodeValue(), PurifiedTermAttr());
  return t == nullptr ? k : *t;
}

Node SkolemManager::expandSkolems(const Node& n)
{
  if (n.isNull()) return n;
  NodeManager* nm = NodeManager::currentNodeManager();
  /* The expanded form of m when m has one (null: m expands to itself). */
  auto expanded = [](TNode m, Node& out) -> bool
  {
    const Node* e = m.getNodeManager()->getAttributeManager()->findAttribute(
        m.getNodeValue(), ExpandedFormAttr());
    if (e == nullptr) return false;
    out = e->isNull() ? Node(m) : *e;
    return true;
  };
  auto store = [](TNode m, const Node& e)
  { NodeManager::setAttribute(m, ExpandedFormAttr(), e == m ? Node() : e); };
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  Node e;
  while (!stack.empty())
  {
    TNode m = stack.back();
    if (expanded(m, e))
    {
      stack.pop_back();
      continue;
    }
    const Node* t = m.getNodeManager()->getAttributeManager()->findAttribute(
        m.getNodeValue(), PurifiedTermAttr());
    if (t != nullptr)
    {
      TNode origin = *t;
      if (expanded(origin, e))
      {
        store(m, e);
        stack.pop_back();
      }
      else
      {
        stack.push_back(origin);
      }
      continue;
    }
    if (m.getNumChildren() == 0)
    {
      store(m, Node(m));
      stack.pop_back();
      continue;
    }
    bool param = m.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (visited.insert(m).second)
    {
      if (param) stack.push_back(TNode(m.getNodeValue()->getOperator()));
      for (TNode c : m) stack.push_back(c);
      continue;
    }
    stack.pop_back();
    std::vector<Node> args;
    bool changed = false;
    auto collect = [&](TNode c)
    {
      Node ce;
      bool has = expanded(c, ce);
      Assert(has) << "child expanded before its parent";
      (void)has;
      changed = changed || ce != c;
      args.push_back(ce);
    };
    if (param) collect(TNode(m.getNodeValue()->getOperator()));
    for (TNode c : m) collect(c);
    if (!changed)
    {
      store(m, Node(m));
      continue;
    }
    NodeBuilder nb(nm, m.getKind());
    for (const Node& a : args) nb << a;
    store(m, nb.constructNode());
  }
  expanded(n, e);
  return e;
}

}  // namespace quzo::internal
