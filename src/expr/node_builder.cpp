/* The node builder: collecting children, growth, collapse and finishing. */
#include "expr/node_builder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

#include "expr/node_manager.h"
#include "support/exception.h"

namespace quzo::internal
{

using expr::NodeValue;

void NodeBuilder::initInline(Kind k)
{
  NodeValue* nv = new (d_inlineStorage) NodeValue(0, k, 0, d_nm);
  nv->d_id = (k == kind::UNDEFINED_KIND) ? 0 : 1;
  d_nv = nv;
  d_nvMaxChildren = INLINE_CHILDREN;
}

NodeBuilder::NodeBuilder(NodeManager* nm) : d_nm(nm)
{
  initInline(kind::UNDEFINED_KIND);
}

NodeBuilder::NodeBuilder(NodeManager* nm, Kind k) : d_nm(nm)
{
  Assert(k != kind::UNDEFINED_KIND) << "a builder's kind must be defined";
  initInline(k);
}

NodeBuilder::NodeBuilder(const NodeBuilder& nb) : d_nm(nb.d_nm)
{
  Assert(!nb.isConsumed()) << "copying a consumed builder";
  initInline(nb.getKind());
  d_nv->d_id = nb.d_nv->d_id;
  copyChildrenFrom(nb);
}

NodeBuilder::~NodeBuilder()
{
  if (isHeapAllocated())
  {
    releaseHeapValue();
  }
  else if (!isConsumed())
  {
    releaseInlineChildren();
  }
}

void NodeBuilder::copyChildrenFrom(const NodeBuilder& nb)
{
  if (nb.isConsumed())
  {
    /* The inline children (if any) stay released with this builder. */
    releaseInlineChildren();
    markConsumed();
    return;
  }
  if (nb.d_nvMaxChildren > d_nvMaxChildren) realloc(nb.d_nvMaxChildren);
  uint32_t n = nb.d_nv->d_nchildren;
  for (uint32_t i = 0; i < n; ++i)
  {
    NodeValue* c = nb.d_nv->slots()[i];
    c->incRefCount();
    d_nv->slots()[i] = c;
  }
  d_nv->d_nchildren = n;
}

uint32_t NodeBuilder::getNumChildren() const
{
  Assert(!isConsumed()) << "builder is consumed";
  uint32_t n = d_nv->d_nchildren;
  return getMetaKind() == kind::metakind::PARAMETERIZED ? n - 1 : n;
}

Node NodeBuilder::getChild(int i) const
{
  Assert(!isConsumed()) << "builder is consumed";
  if (getMetaKind() == kind::metakind::PARAMETERIZED) ++i;
  Assert(i >= 0 && static_cast<uint32_t>(i) < d_nv->d_nchildren)
      << "index out of range";
  return Node(d_nv->slots()[i]);
}

Node NodeBuilder::getOperator() const
{
  Assert(!isConsumed() && d_nv->d_nchildren > 0) << "no operator";
  return Node(d_nv->slots()[0]);
}

void NodeBuilder::appendChild(NodeValue* nv)
{
  growIfFull();
  nv->incRefCount();
  d_nv->slots()[d_nv->d_nchildren] = nv;
  d_nv->d_nchildren = d_nv->d_nchildren + 1;
}

NodeBuilder& NodeBuilder::append(TNode n)
{
  Assert(!isConsumed()) << "builder is consumed";
  if (n.getKind() == kind::BUILTIN)
  {
    return *this << NodeManager::operatorToKind(n.getNodeValue());
  }
  appendChild(n.getNodeValue());
  return *this;
}

NodeBuilder& NodeBuilder::append(const TypeNode& n)
{
  Assert(!isConsumed()) << "builder is consumed";
  appendChild(n.getNodeValue());
  return *this;
}

NodeBuilder& NodeBuilder::append(const std::vector<TypeNode>& children)
{
  for (const TypeNode& c : children) append(c);
  return *this;
}

NodeBuilder& NodeBuilder::operator<<(TNode n)
{
  Assert(!isConsumed()) << "builder is consumed";
  if (collapseTest()) collapse();
  return append(n);
}

NodeBuilder& NodeBuilder::operator<<(const TypeNode& n)
{
  Assert(!isConsumed()) << "builder is consumed";
  if (collapseTest()) collapse();
  return append(n);
}

NodeBuilder& NodeBuilder::operator<<(Kind k)
{
  Assert(!isConsumed()) << "builder is consumed";
  if (collapseTest())
  {
    collapse();
  }
  else if (d_nv->d_nchildren == 0)
  {
    d_nv->d_id = 1;
  }
  setKind(k);
  return *this;
}

void NodeBuilder::collapse()
{
  Node n = constructNode();
  clear(kind::UNDEFINED_KIND);
  append(n);
}

NodeBuilder& NodeBuilder::collapseInto(Kind k)
{
  Assert(!isConsumed()) << "builder is consumed";
  if (getKind() != k)
  {
    Node n = constructNode();
    clear(k);
    append(n);
  }
  return *this;
}

void NodeBuilder::clear(Kind k)
{
  if (isHeapAllocated())
  {
    releaseHeapValue();
  }
  else if (!isConsumed())
  {
    releaseInlineChildren();
  }
  initInline(k);
}

void NodeBuilder::releaseHeapValue()
{
  NodeValue* nv = d_nv;
  uint32_t n = nv->d_nchildren;
  /* Point back to an empty inline value first: releasing a child can run
   * arbitrary reclamation, which must not see a half-released block. */
  initInline(getKind());
  for (uint32_t i = 0; i < n; ++i) nv->slots()[i]->decRefCount();
  std::free(nv);
}

void NodeBuilder::releaseInlineChildren()
{
  NodeValue* nv = inlineValue();
  uint32_t n = nv->d_nchildren;
  nv->d_nchildren = 0;
  for (uint32_t i = 0; i < n; ++i) nv->slots()[i]->decRefCount();
}

void NodeBuilder::grow()
{
  uint32_t n = d_nvMaxChildren;
  if (n >= kind::metakind::MAX_CHILDREN)
  {
    /* A client can ask for more children than a node holds: refuse it
     * with an exception, the builder keeping its children. */
    throw Exception("cannot build a node with more than 67108863 children");
  }
  realloc(n >= (1u << 25) ? kind::metakind::MAX_CHILDREN : 2 * n);
}

void NodeBuilder::realloc(size_t toSize)
{
  AlwaysAssert(toSize > d_nvMaxChildren)
      << "attempt to realloc() a NodeBuilder to a smaller/equal size!";
  size_t bytes = sizeof(NodeValue) + toSize * sizeof(NodeValue*);
  if (isHeapAllocated())
  {
    void* p = std::realloc(d_nv, bytes);
    if (p == nullptr) throw std::bad_alloc();
    d_nv = static_cast<NodeValue*>(p);
    d_nvMaxChildren = static_cast<uint32_t>(toSize);
  }
  else
  {
    void* p = std::malloc(bytes);
    if (p == nullptr) throw std::bad_alloc();
    NodeValue* inl = inlineValue();
    std::memcpy(p, inl,
                sizeof(NodeValue) + inl->d_nchildren * sizeof(NodeValue*));
    d_nv = static_cast<NodeValue*>(p);
    d_nvMaxChildren = static_cast<uint32_t>(toSize);
    inl->d_nchildren = 0;
  }
}

void NodeBuilder::shrinkToFit()
{
  Assert(isHeapAllocated()) << "only a heap value shrinks";
  uint32_t n = d_nv->d_nchildren;
  if (n < d_nvMaxChildren)
  {
    void* p = std::realloc(d_nv, sizeof(NodeValue) + n * sizeof(NodeValue*));
    if (p == nullptr) throw std::bad_alloc();
    d_nv = static_cast<NodeValue*>(p);
    d_nvMaxChildren = n;
  }
}

NodeValue* NodeBuilder::constructValue()
{
  Assert(!isConsumed()) << "builder is consumed";
  Kind k = getKind();
  Assert(k != kind::UNDEFINED_KIND) << "a node needs a kind";
  kind::metakind::MetaKind mk = kind::metakind::getMetaKind(k);
  if (mk == kind::metakind::VARIABLE || mk == kind::metakind::NULLARY_OPERATOR)
  {
    Assert(d_nv->d_nchildren == 0) << "a leaf kind has no children";
    void* p = std::malloc(sizeof(NodeValue));
    if (p == nullptr) throw std::bad_alloc();
    NodeValue* nv = new (p) NodeValue(d_nm->drawId(), k, 0, d_nm);
    ++d_nm->d_liveValues;
    if (isHeapAllocated())
    {
      std::free(d_nv);
    }
    markConsumed();
    return nv;
  }
  const size_t hash = d_nv->contentHash();
  NodeValue* found = d_nm->poolLookup(d_nv, hash);
  if (found != nullptr)
  {
    /* The pooled value holds its own counts: give back the builder's. */
    if (isHeapAllocated())
    {
      releaseHeapValue();
    }
    else
    {
      releaseInlineChildren();
    }
    markConsumed();
    return found;
  }
  NodeValue* nv;
  if (isHeapAllocated())
  {
    shrinkToFit();
    nv = d_nv;
    nv->d_id = d_nm->drawId() & NodeValue::ID_MASK;
    nv->d_rc = 0;
    nv->d_nm = d_nm;
    d_nvMaxChildren = INLINE_CHILDREN;
  }
  else
  {
    uint32_t n = d_nv->d_nchildren;
    void* p = std::malloc(sizeof(NodeValue) + n * sizeof(NodeValue*));
    if (p == nullptr) throw std::bad_alloc();
    nv = new (p) NodeValue(d_nm->drawId(), k, n, d_nm);
    std::memcpy(nv->slots(), d_nv->slots(), n * sizeof(NodeValue*));
    d_nv->d_nchildren = 0;
  }
  ++d_nm->d_liveValues;
  markConsumed();
  d_nm->poolInsert(nv, hash);
  return nv;
}

Node NodeBuilder::constructNode()
{
  return Node(constructValue());
}

TypeNode NodeBuilder::constructTypeNode()
{
  return TypeNode(constructValue());
}

Node* NodeBuilder::constructHeapNode()
{
  return new Node(constructValue());
}

NodeBuilder::operator Node()
{
  return constructNode();
}

NodeBuilder::operator TypeNode()
{
  return constructTypeNode();
}

std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb)
{
  Assert(!nb.isConsumed()) << "builder is consumed";
  nb.d_nv->toStream(out);
  return out;
}

}  // namespace quzo::internal
