/* Type nodes: kind tests, accessors, relations and printing. */
#include "expr/type_node.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "expr/abstract_type.h"
#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/printer_hook.h"
#include "expr/type_component_walk.h"
#include "expr/type_properties.h"
#include "support/output.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint_size.h"
#include "util/integer.h"

namespace quzo::internal
{

TypeNode TypeNode::s_null;

namespace
{

/* The caches of the cardinality class and of closed enumerability. */
struct CardinalityClassTag
{
};
struct IsClosedEnumerableTag
{
};
struct IsClosedEnumerableComputedTag
{
};
using CardinalityClassAttr = expr::Attribute<CardinalityClassTag, uint64_t>;
using IsClosedEnumerableAttr = expr::Attribute<IsClosedEnumerableTag, bool>;
using IsClosedEnumerableComputedAttr =
    expr::Attribute<IsClosedEnumerableComputedTag, bool>;

}  // namespace

bool TypeNode::isTypeConstant(TypeConstant tc) const
{
  return getKind() == kind::TYPE_CONSTANT && getConst<TypeConstant>() == tc;
}

bool TypeNode::isBitVector(uint32_t width) const
{
  return isBitVector() && getBitVectorSize() == width;
}

bool TypeNode::isFloatingPoint(uint32_t exp, uint32_t sig) const
{
  return isFloatingPoint() && getFloatingPointExponentSize() == exp &&
         getFloatingPointSignificandSize() == sig;
}

bool TypeNode::isDatatype() const
{
  Kind k = getKind();
  return k == kind::DATATYPE_TYPE || k == kind::PARAMETRIC_DATATYPE ||
         k == kind::TUPLE_TYPE || k == kind::NULLABLE_TYPE;
}

bool TypeNode::isRelation() const
{
  return isSet() && getSetElementType().isTuple();
}

bool TypeNode::isFullyAbstract() const
{
  return isAbstract() && getAbstractedKind() == kind::ABSTRACT_TYPE;
}

bool TypeNode::isMaybeKind(Kind k) const
{
  if (getKind() == k) return true;
  if (!isAbstract()) return false;
  Kind ak = getAbstractedKind();
  return ak == k || ak == kind::ABSTRACT_TYPE;
}

bool TypeNode::isUninterpretedSort() const
{
  Kind k = getKind();
  if (k == kind::INSTANTIATED_SORT_TYPE) return true;
  return k == kind::SORT_TYPE &&
         !NodeManager::hasAttribute(*this, expr::SortArityAttr());
}

bool TypeNode::isUninterpretedSortConstructor() const
{
  return getKind() == kind::SORT_TYPE &&
         NodeManager::hasAttribute(*this, expr::SortArityAttr());
}

bool TypeNode::isUnresolvedDatatype() const
{
  if (isNull()) return false;
  return NodeManager::getAttribute(*this, expr::UnresolvedDatatypeAttr());
}

bool TypeNode::isFirstClass() const
{
  switch (getKind())
  {
    case kind::CONSTRUCTOR_TYPE:
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE:
    case kind::ABSTRACT_TYPE:
      return false;
    default:
      return !isRegExp() && !isSExpr();
  }
}

bool TypeNode::hasName() const
{
  if (isNull()) return false;
  return NodeManager::hasAttribute(*this, NameAttr());
}

std::string TypeNode::getName() const
{
  if (isNull()) return std::string();
  return NodeManager::getAttribute(*this, NameAttr());
}

Kind TypeNode::getAbstractedKind() const
{
  return getConst<AbstractType>().getKind();
}

uint32_t TypeNode::getBitVectorSize() const
{
  return getConst<BitVectorSize>().d_size;
}

uint32_t TypeNode::getFloatingPointExponentSize() const
{
  return getConst<FloatingPointSize>().exponentWidth();
}

uint32_t TypeNode::getFloatingPointSignificandSize() const
{
  return getConst<FloatingPointSize>().significandWidth();
}

const Integer& TypeNode::getFfSize() const
{
  return getConst<FiniteFieldSize>().d_size;
}

uint64_t TypeNode::getUninterpretedSortConstructorArity() const
{
  return NodeManager::getAttribute(*this, expr::SortArityAttr());
}

std::vector<TypeNode> TypeNode::getTupleTypes() const
{
  return std::vector<TypeNode>(begin(), end());
}

std::vector<TypeNode> TypeNode::getArgTypes() const
{
  if (isDatatypeTester()) return {(*this)[0]};
  std::vector<TypeNode> args;
  for (uint32_t i = 0; i + 1 < getNumChildren(); ++i)
  {
    args.push_back((*this)[i]);
  }
  return args;
}

TypeNode TypeNode::getRangeType() const
{
  if (isDatatypeTester()) return getNodeManager()->booleanType();
  return (*this)[getNumChildren() - 1];
}

std::vector<TypeNode> TypeNode::getInstantiatedParamTypes() const
{
  return std::vector<TypeNode>(begin() + 1, end());
}

TypeNode TypeNode::unifyInternal(const TypeNode& t, bool isLub) const
{
  /* Unification of two types, with an explicit stack over the pairs of
   * children that step 5 unifies. A frame waits for its children's
   * results (pushed to `results`), then builds its node. */
  struct Frame
  {
    TypeNode a;
    TypeNode b;
    uint32_t next;
    size_t base;
  };
  std::vector<Frame> stack;
  std::vector<TypeNode> results;
  /* Decides a pair without children, or returns false when the pair needs
   * its children unified (step 5). */
  auto decide = [isLub](const TypeNode& a, const TypeNode& b,
                        TypeNode& out) -> bool
  {
    if (a == b)
    {
      out = b;
      return true;
    }
    if (b.isAbstract())
    {
      if (b.isFullyAbstract() || b.getAbstractedKind() == a.getKind())
      {
        out = isLub ? a : b;
        return true;
      }
    }
    if (a.isAbstract())
    {
      if (a.isFullyAbstract() || a.getAbstractedKind() == b.getKind())
      {
        out = isLub ? b : a;
        return true;
      }
    }
    if (a.getKind() == kind::TYPE_CONSTANT)
    {
      if (a.isString() && b.isSequence() &&
          b.getSequenceElementType().isFullyAbstract())
      {
        out = isLub ? a : b;
      }
      else
      {
        out = TypeNode();
      }
      return true;
    }
    if (a.getKind() == b.getKind())
    {
      uint32_t n = a.getNumChildren();
      if (n == 0 || b.getNumChildren() != n)
      {
        out = TypeNode();
        return true;
      }
      return false;
    }
    if (a.isSequence() && a.getSequenceElementType().isFullyAbstract() &&
        b.isString())
    {
      out = isLub ? b : a;
      return true;
    }
    out = TypeNode();
    return true;
  };
  TypeNode out;
  if (decide(*this, t, out)) return out;
  stack.push_back(Frame{*this, t, 0, 0});
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.next < f.a.getNumChildren())
    {
      TypeNode ca = f.a[f.next];
      TypeNode cb = f.b[f.next];
      ++f.next;
      if (decide(ca, cb, out))
      {
        if (out.isNull()) return TypeNode();
        results.push_back(out);
      }
      else
      {
        size_t base = results.size();
        stack.push_back(Frame{ca, cb, 0, base});
      }
      continue;
    }
    /* All children unified: build the node of the same kind. */
    NodeManager* nm = f.a.getNodeManager();
    std::vector<TypeNode> kids(results.begin() + f.base, results.end());
    results.resize(f.base);
    TypeNode built = nm->mkTypeNode(f.a.getKind(), kids);
    stack.pop_back();
    results.push_back(built);
  }
  return results.back();
}

TypeNode TypeNode::instantiate(const std::vector<TypeNode>& params) const
{
  NodeManager* nm = getNodeManager();
  if (isParametricDatatype())
  {
    std::vector<TypeNode> kids{(*this)[0]};
    kids.insert(kids.end(), params.begin(), params.end());
    return nm->mkTypeNode(kind::PARAMETRIC_DATATYPE, kids);
  }
  return nm->mkInstantiatedSort(*this, params);
}

TypeNode TypeNode::substitute(
    const TypeNode& type, const TypeNode& replacement,
    std::unordered_map<TypeNode, TypeNode>& cache) const
{
  /* The result is as for a rebuild in which only this top-level call
   * consults and fills the caller's cache; the inner levels share a cache
   * of their own, which gives the same types (nodes are hash-consed). */
  auto it = cache.find(*this);
  if (it != cache.end()) return it->second;
  if (*this == type) return replacement;
  if (getNumChildren() == 0) return *this;
  std::unordered_map<TypeNode, TypeNode> inner;
  TypeNode result = substitute(std::vector<TypeNode>{type},
                               std::vector<TypeNode>{replacement}, inner);
  cache[*this] = result;
  return result;
}

TypeNode TypeNode::substitute(
    const std::vector<TypeNode>& types,
    const std::vector<TypeNode>& replacements,
    std::unordered_map<TypeNode, TypeNode>& cache) const
{
  auto direct = [&](const TypeNode& t) -> bool
  {
    if (cache.find(t) != cache.end()) return true;
    for (size_t i = 0; i < types.size(); ++i)
    {
      if (types[i] == t)
      {
        cache[t] = replacements[i];
        return true;
      }
    }
    if (t.getNumChildren() == 0)
    {
      cache[t] = t;
      return true;
    }
    return false;
  };
  std::vector<std::pair<TypeNode, bool>> stack;
  stack.emplace_back(*this, false);
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (!expanded)
    {
      if (direct(t))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      for (TypeNode c : t) stack.emplace_back(c, false);
      continue;
    }
    stack.pop_back();
    if (cache.find(t) != cache.end()) continue;
    std::vector<TypeNode> kids;
    for (TypeNode c : t) kids.push_back(cache.at(c));
    /* Tuple and nullable types stand for datatypes that their makers
     * register; a plain rebuild would have none. */
    NodeManager* nm = t.getNodeManager();
    switch (t.getKind())
    {
      case kind::TUPLE_TYPE: cache[t] = nm->mkTupleType(kids); break;
      case kind::NULLABLE_TYPE: cache[t] = nm->mkNullableType(kids[0]); break;
      default: cache[t] = nm->mkTypeNode(t.getKind(), kids); break;
    }
  }
  return cache.at(*this);
}

Cardinality TypeNode::getCardinality() const
{
  thread_local std::unordered_map<TypeNode, Cardinality>* active = nullptr;
  return expr::valueWithComponentsFirst(
      active, *this, [](const TypeNode& t) { return kind::getCardinality(t); });
}

bool TypeNode::isWellFounded() const
{
  thread_local std::unordered_map<TypeNode, bool>* active = nullptr;
  return expr::valueWithComponentsFirst(
      active, *this, [](const TypeNode& t) { return kind::isWellFounded(t); });
}

namespace
{

CardinalityClass computeCardinalityClass(const TypeNode& tn)
{
  auto store = [&tn](CardinalityClass c)
  {
    NodeManager::setAttribute(tn, CardinalityClassAttr(),
                              static_cast<uint64_t>(c));
  };
  /* The cases that need no recursion. */
  switch (tn.getKind())
  {
    case kind::INSTANTIATED_SORT_TYPE:
      store(CardinalityClass::INTERPRETED_ONE);
      return CardinalityClass::INTERPRETED_ONE;
    case kind::SORT_TYPE:
      if (!tn.isUninterpretedSortConstructor())
      {
        store(CardinalityClass::INTERPRETED_ONE);
        return CardinalityClass::INTERPRETED_ONE;
      }
      break;
    case kind::BITVECTOR_TYPE:
    case kind::FLOATINGPOINT_TYPE:
    case kind::FINITE_FIELD_TYPE:
      store(CardinalityClass::FINITE);
      return CardinalityClass::FINITE;
    case kind::SEQUENCE_TYPE:
    case kind::BAG_TYPE:
      store(CardinalityClass::INFINITE);
      return CardinalityClass::INFINITE;
    case kind::TYPE_CONSTANT:
      if (tn.isBoolean() || tn.isRoundingMode())
      {
        store(CardinalityClass::FINITE);
        return CardinalityClass::FINITE;
      }
      if (tn.isString() || tn.isRegExp() || tn.isReal() || tn.isInteger())
      {
        store(CardinalityClass::INFINITE);
        return CardinalityClass::INFINITE;
      }
      break;
    default:
      break;
  }
  /* A recursive request for this type while its class is computed (through
   * a datatype that contains itself) gets INFINITE. */
  store(CardinalityClass::INFINITE);
  CardinalityClass c = CardinalityClass::INFINITE;
  auto isFiniteClass = [](CardinalityClass k)
  {
    return k == CardinalityClass::FINITE ||
           k == CardinalityClass::INTERPRETED_FINITE;
  };
  switch (tn.getKind())
  {
    case kind::FUNCTION_TYPE:
    {
      c = tn.getRangeType().getCardinalityClass();
      if (isFiniteClass(c))
      {
        for (uint32_t i = 0; i + 1 < tn.getNumChildren(); ++i)
        {
          c = combineCardinalityClasses(c, tn[i].getCardinalityClass());
        }
      }
      break;
    }
    case kind::ARRAY_TYPE:
      c = tn.getArrayConstituentType().getCardinalityClass();
      if (isFiniteClass(c))
      {
        c = combineCardinalityClasses(
            c, tn.getArrayIndexType().getCardinalityClass());
      }
      break;
    case kind::CONSTRUCTOR_TYPE:
      c = CardinalityClass::ONE;
      for (uint32_t i = 0; i + 1 < tn.getNumChildren(); ++i)
      {
        c = combineCardinalityClasses(c, tn[i].getCardinalityClass());
      }
      break;
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      c = tn.getDType().getCardinalityClass(tn);
      break;
    case kind::SET_TYPE:
      c = tn.getSetElementType().getCardinalityClass();
      if (c == CardinalityClass::ONE) c = CardinalityClass::FINITE;
      break;
    default:
      break;
  }
  store(c);
  return c;
}

bool computeIsClosedEnumerable(const TypeNode& tn)
{
  auto store = [&tn](bool value)
  {
    NodeManager::setAttribute(tn, IsClosedEnumerableAttr(), value);
    NodeManager::setAttribute(tn, IsClosedEnumerableComputedAttr(), true);
  };
  bool result = true;
  switch (tn.getKind())
  {
    case kind::ARRAY_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::FUNCTION_TYPE:
      result = false;
      break;
    case kind::SORT_TYPE:
      result = tn.isUninterpretedSortConstructor();
      break;
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
    {
      const DType& dt = tn.getDType();
      if (dt.isCodatatype())
      {
        result = false;
        break;
      }
      /* A recursive request for this type during the walk gets true. */
      store(true);
      for (size_t i = 0, nc = dt.getNumConstructors(); i < nc && result; ++i)
      {
        const DTypeConstructor& c = dt[i];
        for (size_t j = 0, ns = c.getNumSelectors(); j < ns; ++j)
        {
          TypeNode range = c[j].getRangeType();
          if (range != tn && !range.isClosedEnumerable())
          {
            result = false;
            break;
          }
        }
      }
      break;
    }
    case kind::SET_TYPE:
    case kind::SEQUENCE_TYPE:
      result = tn[0].isClosedEnumerable();
      break;
    default:
      result = !tn.isRegExp();
      break;
  }
  store(result);
  return result;
}

}  // namespace

CardinalityClass TypeNode::getCardinalityClass() const
{
  auto known = [](const TypeNode& t)
  { return NodeManager::hasAttribute(t, CardinalityClassAttr()); };
  expr::computeComponentsFirst(*this, known, computeCardinalityClass);
  return static_cast<CardinalityClass>(
      NodeManager::getAttribute(*this, CardinalityClassAttr()));
}

bool TypeNode::isClosedEnumerable() const
{
  auto known = [](const TypeNode& t)
  { return NodeManager::getAttribute(t, IsClosedEnumerableComputedAttr()); };
  expr::computeComponentsFirst(*this, known, computeIsClosedEnumerable);
  return NodeManager::getAttribute(*this, IsClosedEnumerableAttr());
}

bool TypeNode::isCardinalityLessThan(uint64_t n) const
{
  switch (getKind())
  {
    case kind::TYPE_CONSTANT:
      if (isBoolean()) return n > 2;
      if (isRoundingMode()) return n > 5;
      return false;
    case kind::BITVECTOR_TYPE:
      return std::log2(static_cast<double>(n)) >
             static_cast<double>(getBitVectorSize());
    case kind::FLOATINGPOINT_TYPE:
    {
      Integer count =
          Integer(5) +
          Integer(2).pow(getFloatingPointSignificandSize()) *
              (Integer(2).pow(getFloatingPointExponentSize()) - Integer(1));
      return Integer(n) > count;
    }
    case kind::FINITE_FIELD_TYPE:
      return Integer(n) > getFfSize();
    default:
      return false;
  }
}

void TypeNode::toStream(std::ostream& out) const
{
  if (&out == &null_os) return;
  expr::getPrinterHooks().printTypeInFull(out, d_nv);
}

std::string TypeNode::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const TypeNode& t)
{
  t.toStream(out);
  return out;
}

}  // namespace quzo::internal
