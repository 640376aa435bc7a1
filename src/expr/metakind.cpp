/*
 * Constant payload dispatch: hashing, comparison, printing, destruction and
 * the node references of the payloads, by kind, generated from the kind
 * table. A constant's payload is reached inline (no slots) or through slot 0
 * (a lookup template).
 */
#include "expr/metakind.h"

#include <ostream>

#include "expr/payload_classes.h"

namespace quzo::internal::kind::metakind
{

namespace
{

/* Hash functors of the payloads that are not classes of their own. */
struct boolHashFunction
{
  size_t operator()(bool b) const { return b ? 1 : 0; }
};
struct KindHashFunction
{
  size_t operator()(Kind k) const { return static_cast<size_t>(k); }
};
struct TypeConstantHashFunction
{
  size_t operator()(TypeConstant tc) const { return static_cast<size_t>(tc); }
};

/* Equality: the class's own, except where the table says otherwise. */
template <class T>
bool payloadEqual(const T& a, const T& b)
{
  return a == b;
}

/* Printing: the class's own text, except where the table says otherwise. */
template <class T>
void payloadPrint(std::ostream& out, const T& p)
{
  out << p;
}
template <>
void payloadPrint<String>(std::ostream& out, const String& s)
{
  out << '"' << s.toString(false) << '"';
}

template <class T>
void payloadDestroy(const expr::NodeValue* nv)
{
  nv->getConst<T>().~T();
}

/* The node handles a payload holds (for the teardown's reference count). */
template <class T>
void payloadNodes(const T&, const std::function<void(expr::NodeValue*)>&)
{
}
#define QUZO_TYPE_ONLY_PAYLOAD(CLASS)                                      \
  template <>                                                              \
  void payloadNodes<CLASS>(const CLASS& p,                                 \
                           const std::function<void(expr::NodeValue*)>& f) \
  {                                                                        \
    f(p.getType().getNodeValue());                                         \
  }
QUZO_TYPE_ONLY_PAYLOAD(UninterpretedSortValue)
QUZO_TYPE_ONLY_PAYLOAD(SortToTerm)
QUZO_TYPE_ONLY_PAYLOAD(CardinalityConstraint)
QUZO_TYPE_ONLY_PAYLOAD(AscriptionType)
QUZO_TYPE_ONLY_PAYLOAD(CodatatypeBoundVariable)
QUZO_TYPE_ONLY_PAYLOAD(EmptySet)
QUZO_TYPE_ONLY_PAYLOAD(EmptyBag)
#undef QUZO_TYPE_ONLY_PAYLOAD
template <>
void payloadNodes<ArrayStoreAll>(const ArrayStoreAll& p,
                                 const std::function<void(expr::NodeValue*)>& f)
{
  f(p.getType().getNodeValue());
  f(p.getValue().getNodeValue());
}
template <>
void payloadNodes<FunctionArrayConst>(
    const FunctionArrayConst& p, const std::function<void(expr::NodeValue*)>& f)
{
  f(p.getType().getNodeValue());
  f(p.getArrayValue().getNodeValue());
}
template <>
void payloadNodes<Sequence>(const Sequence& p,
                            const std::function<void(expr::NodeValue*)>& f)
{
  f(p.getType().getNodeValue());
  for (const Node& n : p.getVec()) f(n.getNodeValue());
}

/** The kind for failure messages (the all-ones field is UNDEFINED_KIND). */
Kind kindOf(const expr::NodeValue* nv)
{
  return nv->getKind();
}

}  // namespace

/* The dispatch over the constant kinds: every other metakind expands to
 * nothing. */
#define QUZO_DISPATCH_VARIABLE(NAME, PAYLOAD, CASE)
#define QUZO_DISPATCH_OPERATOR(NAME, PAYLOAD, CASE)
#define QUZO_DISPATCH_PARAMETERIZED(NAME, PAYLOAD, CASE)
#define QUZO_DISPATCH_NULLARY_OPERATOR(NAME, PAYLOAD, CASE)
#define QUZO_DISPATCH_CONSTANT(NAME, PAYLOAD, CASE) CASE(NAME, PAYLOAD)

size_t NodeValueCompare::constHash(const expr::NodeValue* nv)
{
  switch (nv->getKind())
  {
#define QUZO_CASE(NAME, PAYLOAD) \
  case kind::NAME:               \
    return PAYLOAD##HashFunction()(nv->getConst<PAYLOAD>());
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, ...) \
  QUZO_DISPATCH_##MK(NAME, PAYLOAD, QUZO_CASE)
#include "expr/kinds.def"
#undef QUZO_CASE
    default:
      break;
  }
  Unhandled() << kindOf(nv);
}

template <bool pool>
bool NodeValueCompare::compare(const expr::NodeValue* nv1,
                               const expr::NodeValue* nv2)
{
  if (nv1->getKind() != nv2->getKind()) return false;
  Kind k = nv1->getKind();
  if (k != UNDEFINED_KIND && getMetaKind(k) == CONSTANT)
  {
    switch (k)
    {
#define QUZO_CASE(NAME, PAYLOAD)                           \
  case kind::NAME:                                         \
    return payloadEqual<PAYLOAD>(nv1->getConst<PAYLOAD>(), \
                                 nv2->getConst<PAYLOAD>());
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, ...) \
  QUZO_DISPATCH_##MK(NAME, PAYLOAD, QUZO_CASE)
#include "expr/kinds.def"
#undef QUZO_CASE
      default:
        break;
    }
    Unhandled() << kindOf(nv1);
  }
  uint32_t n = nv1->getNumSlots();
  if (n != nv2->getNumSlots()) return false;
  expr::NodeValue* const* a = nv1->slots();
  expr::NodeValue* const* b = nv2->slots();
  for (uint32_t i = 0; i < n; ++i)
  {
    if (a[i] != b[i]) return false;
  }
  return true;
}

template bool NodeValueCompare::compare<true>(const expr::NodeValue*,
                                              const expr::NodeValue*);
template bool NodeValueCompare::compare<false>(const expr::NodeValue*,
                                               const expr::NodeValue*);

void nodeValueConstantToStream(std::ostream& out, const expr::NodeValue* nv)
{
  switch (nv->getKind())
  {
#define QUZO_CASE(NAME, PAYLOAD)                         \
  case kind::NAME:                                       \
    payloadPrint<PAYLOAD>(out, nv->getConst<PAYLOAD>()); \
    return;
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, ...) \
  QUZO_DISPATCH_##MK(NAME, PAYLOAD, QUZO_CASE)
#include "expr/kinds.def"
#undef QUZO_CASE
    default:
      break;
  }
  Unhandled() << kindOf(nv);
}

void deleteNodeValueConstant(expr::NodeValue* nv)
{
  switch (nv->getKind())
  {
#define QUZO_CASE(NAME, PAYLOAD) \
  case kind::NAME:               \
    payloadDestroy<PAYLOAD>(nv); \
    return;
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, ...) \
  QUZO_DISPATCH_##MK(NAME, PAYLOAD, QUZO_CASE)
#include "expr/kinds.def"
#undef QUZO_CASE
    default:
      break;
  }
  Unhandled() << kindOf(nv);
}

void forEachPayloadNode(const expr::NodeValue* nv,
                        const std::function<void(expr::NodeValue*)>& f)
{
  switch (nv->getKind())
  {
#define QUZO_CASE(NAME, PAYLOAD)                       \
  case kind::NAME:                                     \
    payloadNodes<PAYLOAD>(nv->getConst<PAYLOAD>(), f); \
    return;
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, ...) \
  QUZO_DISPATCH_##MK(NAME, PAYLOAD, QUZO_CASE)
#include "expr/kinds.def"
#undef QUZO_CASE
    default:
      return;
  }
}

std::ostream& operator<<(std::ostream& out, MetaKind mk)
{
  switch (mk)
  {
    case INVALID:
      return out << "INVALID";
    case VARIABLE:
      return out << "VARIABLE";
    case OPERATOR:
      return out << "OPERATOR";
    case PARAMETERIZED:
      return out << "PARAMETERIZED";
    case CONSTANT:
      return out << "CONSTANT";
    case NULLARY_OPERATOR:
      return out << "NULLARY_OPERATOR";
  }
  return out << "UNKNOWN_METAKIND";
}

}  // namespace quzo::internal::kind::metakind
