/* The bottom-up conversion walk of terms and types. */
#include "expr/node_converter.h"

#include "expr/node_manager.h"
#include "support/check.h"

namespace quzo::internal
{

NodeConverter::NodeConverter(NodeManager* nm, bool forceIdempotent)
    : d_nodeManager(nm), d_forceIdempotent(forceIdempotent)
{
}

NodeConverter::~NodeConverter() = default;

Node NodeConverter::convert(Node n, bool preserveTypes)
{
  if (n.isNull()) return n;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = d_cache.find(Node(cur));
    if (it == d_cache.end())
    {
      d_cache[Node(cur)] = Node();
      Node curp = preConvert(Node(cur));
      if (curp == cur) curp = Node();
      d_preCache[Node(cur)] = curp;
      if (!curp.isNull())
      {
        AlwaysAssert(!preserveTypes ||
                     cur.getType().isComparableTo(curp.getType()))
            << "Pre-converting " << cur << " to " << curp << " changes type";
        stack.push_back(cur);
        /* The cache keeps curp alive. */
        stack.push_back(d_preCache[Node(cur)]);
        continue;
      }
      if (!shouldTraverse(Node(cur)))
      {
        addToCache(cur, cur);
        continue;
      }
      stack.push_back(cur);
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stack.push_back(TNode(cur.getNodeValue()->getOperator()));
      }
      for (TNode c : cur) stack.push_back(c);
      continue;
    }
    if (!it->second.isNull()) continue;
    const Node& pre = d_preCache[Node(cur)];
    if (!pre.isNull())
    {
      Node ret = d_cache.at(pre);
      addToCache(cur, ret);
      continue;
    }
    std::vector<Node> args;
    bool childChanged = false;
    auto collect = [&](TNode c)
    {
      const Node& cc = d_cache.at(Node(c));
      childChanged = childChanged || cc != c;
      args.push_back(cc);
    };
    bool param = cur.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (param) collect(TNode(cur.getNodeValue()->getOperator()));
    for (TNode c : cur) collect(c);
    Node ret;
    if (preserveTypes)
    {
      ret = Node(cur);
      if (childChanged)
      {
        NodeBuilder nb(d_nodeManager, cur.getKind());
        for (const Node& a : args) nb << a;
        ret = nb.constructNode();
      }
      Node cret = postConvert(ret);
      if (!cret.isNull() && cret != ret)
      {
        AlwaysAssert(cret.getType().isComparableTo(ret.getType()))
            << "Converting " << ret << " to " << cret << " changes type";
        ret = cret;
      }
    }
    else
    {
      Node cret = postConvertChildren(Node(cur), args, childChanged);
      ret = cret.isNull() ? Node(cur) : cret;
    }
    addToCache(cur, ret);
  }
  return d_cache.at(n);
}

TypeNode NodeConverter::convertType(TypeNode tn)
{
  if (tn.isNull()) return tn;
  std::vector<TypeNode> stack{tn};
  while (!stack.empty())
  {
    TypeNode cur = stack.back();
    stack.pop_back();
    auto it = d_typeCache.find(cur);
    if (it == d_typeCache.end())
    {
      d_typeCache[cur] = TypeNode();
      TypeNode curp = preConvertType(cur);
      if (curp == cur) curp = TypeNode();
      d_preTypeCache[cur] = curp;
      if (!curp.isNull())
      {
        stack.push_back(cur);
        stack.push_back(curp);
      }
      else if (cur.getNumChildren() == 0)
      {
        addToTypeCache(cur, postConvertType(cur));
      }
      else
      {
        stack.push_back(cur);
        for (TypeNode c : cur) stack.push_back(c);
      }
      continue;
    }
    if (!it->second.isNull()) continue;
    const TypeNode& pre = d_preTypeCache[cur];
    if (!pre.isNull())
    {
      addToTypeCache(cur, d_typeCache.at(pre));
      continue;
    }
    std::vector<TypeNode> kids;
    for (TypeNode c : cur) kids.push_back(d_typeCache.at(c));
    TypeNode ret = d_nodeManager->mkTypeNode(cur.getKind(), kids);
    TypeNode cret = postConvertType(ret);
    if (!cret.isNull()) ret = cret;
    addToTypeCache(cur, ret);
  }
  return d_typeCache.at(tn);
}

void NodeConverter::addToCache(TNode cur, TNode ret)
{
  d_cache[Node(cur)] = Node(ret);
  if (d_forceIdempotent) d_cache[Node(ret)] = Node(ret);
}

void NodeConverter::addToTypeCache(TypeNode cur, TypeNode ret)
{
  d_typeCache[cur] = ret;
  if (d_forceIdempotent) d_typeCache[ret] = ret;
}

bool NodeConverter::shouldTraverse(Node)
{
  return true;
}

Node NodeConverter::preConvert(Node n)
{
  return n;
}

Node NodeConverter::postConvert(Node n)
{
  return n;
}

Node NodeConverter::postConvertChildren(Node n, std::vector<Node>&, bool)
{
  return n;
}

TypeNode NodeConverter::preConvertType(TypeNode tn)
{
  return tn;
}

TypeNode NodeConverter::postConvertType(TypeNode tn)
{
  return tn;
}

}  // namespace quzo::internal
