/*
 * The node manager's makers of function and sort types, of typed symbols,
 * of datatype types (resolution of declaration groups), of tuple, record and
 * nullable types, and of oracles.
 */
#include <set>
#include <sstream>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/oracle.h"
#include "expr/type_checking_exception.h"

namespace quzo::internal
{

/* ---- Function and sort types ---- */

TypeNode NodeManager::mkFunctionType(const std::vector<TypeNode>& sorts)
{
  Assert(sorts.size() >= 2) << "a function type needs arguments and a range";
  TypeNode range = sorts.back();
  if (range.getKind() != kind::FUNCTION_TYPE)
  {
    return mkTypeNode(kind::FUNCTION_TYPE, sorts);
  }
  /* Flatten a curried range: (T1) -> ((T2) -> T3) is (T1, T2) -> T3. The
   * result has a child per argument type of every level, so a chain of
   * nested calls costs the sum of its levels' arities; the children go into
   * the builder directly, without copies in between. */
  NodeBuilder nb(this, kind::FUNCTION_TYPE);
  for (size_t i = 0, n = sorts.size() - 1; i < n; ++i) nb.append(sorts[i]);
  while (range.getKind() == kind::FUNCTION_TYPE)
  {
    const uint32_t n = range.getNumChildren() - 1;
    for (uint32_t i = 0; i < n; ++i) nb.append(range[i]);
    range = range[n];
  }
  nb.append(range);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkFunctionType(const TypeNode& domain,
                                     const TypeNode& range)
{
  return mkFunctionType(std::vector<TypeNode>{domain, range});
}

TypeNode NodeManager::mkFunctionType(const std::vector<TypeNode>& argTypes,
                                     const TypeNode& range)
{
  std::vector<TypeNode> sorts(argTypes);
  sorts.push_back(range);
  return mkFunctionType(sorts);
}

TypeNode NodeManager::mkPredicateType(const std::vector<TypeNode>& argTypes)
{
  return mkFunctionType(argTypes, booleanType());
}

TypeNode NodeManager::mkConstructorType(const std::vector<TypeNode>& argTypes,
                                        const TypeNode& range)
{
  std::vector<TypeNode> sorts(argTypes);
  sorts.push_back(range);
  return mkTypeNode(kind::CONSTRUCTOR_TYPE, sorts);
}

TypeNode NodeManager::newSortType(const std::string& name, size_t arity)
{
  TypeNode s = mkSort();
  setAttribute(s, NameAttr(), name);
  if (arity != 0) setAttribute(s, expr::SortArityAttr(), arity);
  return s;
}

TypeNode NodeManager::mkSortInternal(const std::string& name, size_t arity,
                                     bool fresh)
{
  if (fresh) return newSortType(name, arity);
  auto key = std::make_pair(name, arity);
  auto it = d_sortCache.find(key);
  if (it != d_sortCache.end()) return it->second;
  TypeNode s = newSortType(name, arity);
  d_sortCache.emplace(key, s);
  return s;
}

TypeNode NodeManager::mkSort(const std::string& name, bool fresh)
{
  return mkSortInternal(name, 0, fresh);
}

TypeNode NodeManager::mkUnresolvedDatatypeSort(const std::string& name,
                                               size_t arity)
{
  TypeNode s = mkSortInternal(name, arity, true);
  setAttribute(s, expr::UnresolvedDatatypeAttr(), true);
  return s;
}

Node NodeManager::mkNullaryOperator(const TypeNode& type, Kind k)
{
  std::map<TypeNode, Node>& inner = d_nullaryOps[k];
  auto it = inner.find(type);
  if (it != inner.end()) return it->second;
  NodeBuilder nb(this, k);
  Node n = nb.constructNode();
  setAttribute(n, expr::TypeAttr(), type);
  inner.emplace(type, n);
  return n;
}

namespace
{

/** A new symbol of kind k with its type (and name) stored. */
Node mkSymbol(const TypeNode& type, Kind k, const std::string* name)
{
  NodeBuilder nb(type.getNodeManager(), k);
  Node n = nb.constructNode();
  NodeManager::setAttribute(n, expr::TypeAttr(), type);
  NodeManager::setAttribute(n, expr::TypeCheckedAttr(), true);
  if (name != nullptr) NodeManager::setAttribute(n, NameAttr(), *name);
  return n;
}

}  // namespace

Node NodeManager::mkVar(const std::string& name, const TypeNode& type,
                        bool fresh)
{
  if (fresh) return mkSymbol(type, kind::VARIABLE, &name);
  auto key = std::make_pair(name, type);
  auto it = d_varCache.find(key);
  if (it != d_varCache.end()) return it->second;
  Node n = mkSymbol(type, kind::VARIABLE, &name);
  d_varCache.emplace(key, n);
  return n;
}

Node NodeManager::mkVar(const TypeNode& type)
{
  return mkSymbol(type, kind::VARIABLE, nullptr);
}

Node NodeManager::mkBoundVar(const TypeNode& type)
{
  return mkSymbol(type, kind::BOUND_VARIABLE, nullptr);
}

Node NodeManager::mkBoundVar(const std::string& name, const TypeNode& type)
{
  return mkSymbol(type, kind::BOUND_VARIABLE, &name);
}

Node NodeManager::mkRawSymbol(const std::string& name, const TypeNode& type)
{
  return mkSymbol(type, kind::RAW_SYMBOL, &name);
}

Node NodeManager::mkInstConstant(const TypeNode& type)
{
  return mkSymbol(type, kind::INST_CONSTANT, nullptr);
}

Kind NodeManager::getKindForFunction(TNode fun)
{
  TypeNode t = fun.getType();
  if (t.getKind() == kind::FUNCTION_TYPE) return kind::APPLY_UF;
  if (t.isDatatypeConstructor()) return kind::APPLY_CONSTRUCTOR;
  if (t.isDatatypeSelector()) return kind::APPLY_SELECTOR;
  if (t.isDatatypeTester()) return kind::APPLY_TESTER;
  if (t.isDatatypeUpdater()) return kind::APPLY_UPDATER;
  return kind::UNDEFINED_KIND;
}

Node NodeManager::getFunctionTypeBoundVarList(const TypeNode& ftype)
{
  Node bvl = getAttribute(ftype, expr::FunctionBoundVarListAttr());
  if (!bvl.isNull()) return bvl;
  NodeManager* nm = ftype.getNodeManager();
  NodeBuilder nb(nm, kind::BOUND_VAR_LIST);
  for (uint32_t i = 0; i + 1 < ftype.getNumChildren(); ++i)
  {
    nb.append(mkBoundVar(ftype[i]));
  }
  bvl = nb.constructNode();
  setAttribute(ftype, expr::FunctionBoundVarListAttr(), bvl);
  return bvl;
}

/* ---- Datatypes ---- */

TypeNode NodeManager::mkDatatypeType(const DType& dt)
{
  std::vector<DType> dts{dt};
  return mkMutualDatatypeTypes(dts)[0];
}

std::vector<TypeNode> NodeManager::mkMutualDatatypeTypes(
    const std::vector<DType>& dts)
{
  std::set<TypeNode> unresolved;
  for (const DType& dt : dts) dt.collectUnresolvedTypes(unresolved);
  return resolveDatatypeGroup(
      dts, std::vector<TypeNode>(unresolved.begin(), unresolved.end()));
}

std::vector<TypeNode> NodeManager::resolveDatatypeGroup(
    const std::vector<DType>& dts, const std::vector<TypeNode>& unresolved)
{
  std::map<std::string, TypeNode> nameResolutions;
  std::vector<TypeNode> result;
  /* Registration: a copy of each declaration and its type. */
  for (const DType& dt : dts)
  {
    size_t index = d_dtypes.size();
    d_dtypes.push_back(std::make_unique<DType>(dt));
    DType& copy = *d_dtypes.back();
    NodeBuilder nb(this, kind::DATATYPE_TYPE);
    TypeNode dtt = nb.constructTypeNode();
    setAttribute(dtt, expr::DatatypeIndexAttr(), index);
    TypeNode t;
    if (copy.isParametric())
    {
      std::vector<TypeNode> kids{dtt};
      kids.insert(kids.end(), copy.getParameters().begin(),
                  copy.getParameters().end());
      t = mkTypeNode(kind::PARAMETRIC_DATATYPE, kids);
    }
    else if (copy.isTuple())
    {
      std::vector<TypeNode> fields;
      const DTypeConstructor& c = copy[0];
      for (size_t i = 0; i < c.getNumSelectors(); ++i)
      {
        fields.push_back(c[i].getType());
      }
      t = mkTypeNode(kind::TUPLE_TYPE, fields);
      setAttribute(t, expr::TupleDatatypeAttr(), dtt);
    }
    else if (copy.isNullable())
    {
      t = mkTypeNode(kind::NULLABLE_TYPE, copy[1][0].getType());
      setAttribute(t, expr::NullableDatatypeAttr(), dtt);
    }
    else
    {
      t = dtt;
    }
    std::string name = copy.getName();
    if (nameResolutions.count(name) != 0)
    {
      throw Exception(
          "cannot construct two datatypes at the same time with the same "
          "name (" +
          name + ")");
    }
    nameResolutions.emplace(name, t);
    result.push_back(t);
  }
  /* Placeholders, by name. */
  std::vector<TypeNode> placeholders, replacements;
  std::vector<TypeNode> paramTypes, paramReplacements;
  for (const TypeNode& u : unresolved)
  {
    std::string name = u.getName();
    auto it = nameResolutions.find(name);
    if (it == nameResolutions.end())
    {
      throw Exception("cannot resolve type " + name +
                      "; it's not among the datatypes being defined");
    }
    if (u.isUninterpretedSort())
    {
      placeholders.push_back(u);
      replacements.push_back(it->second);
    }
    else
    {
      paramTypes.push_back(u);
      paramReplacements.push_back(it->second);
    }
  }
  /* Resolution and checks. */
  for (const TypeNode& t : result)
  {
    DType& dt = const_cast<DType&>(getDTypeFor(t));
    if (!dt.isResolved())
    {
      dt.resolve(nameResolutions, placeholders, replacements, paramTypes,
                 paramReplacements);
    }
    for (size_t i = 0; i < dt.getNumConstructors(); ++i)
    {
      const DTypeConstructor& c = dt[i];
      for (const Node& op : {c.getTester(), c.getConstructor()})
      {
        if (getType(op, false, nullptr).isNull())
        {
          std::stringstream ss;
          getType(op, false, &ss);
          throw TypeCheckingExceptionPrivate(op, ss.str());
        }
      }
      for (size_t j = 0; j < c.getNumSelectors(); ++j)
      {
        if (!c[j].getType().getRangeType().isFirstClass())
        {
          throw Exception(
              "cannot use fields in datatypes that are not first class "
              "types");
        }
      }
    }
  }
  return result;
}

void TupleTypeTrie::clear()
{
  // Detach the subtries level by level, so that no map is destroyed while
  // it still holds a deep subtrie.
  std::vector<std::map<TypeNode, TupleTypeTrie>> work;
  work.push_back(std::move(d_children));
  d_children.clear();
  d_data = TypeNode();
  while (!work.empty())
  {
    std::map<TypeNode, TupleTypeTrie> level = std::move(work.back());
    work.pop_back();
    for (auto& [type, child] : level)
    {
      work.push_back(std::move(child.d_children));
      child.d_children.clear();
    }
  }
}

void RecordTypeTrie::clear()
{
  std::vector<std::map<TypeNode, std::map<std::string, RecordTypeTrie>>> work;
  work.push_back(std::move(d_children));
  d_children.clear();
  d_data = TypeNode();
  while (!work.empty())
  {
    auto level = std::move(work.back());
    work.pop_back();
    for (auto& [type, byName] : level)
    {
      for (auto& [name, child] : byName)
      {
        work.push_back(std::move(child.d_children));
        child.d_children.clear();
      }
    }
  }
}

TypeNode TupleTypeTrie::getTupleType(NodeManager* nm,
                                     const std::vector<TypeNode>& types,
                                     unsigned index)
{
  /* Walk down the trie iteratively, one component per level. */
  TupleTypeTrie* node = this;
  for (; index < types.size(); ++index)
  {
    node = &node->d_children[types[index]];
  }
  if (node->d_data.isNull())
  {
    std::string name = "__quzo_tuple";
    for (const TypeNode& t : types) name += "_" + t.toString();
    DType dt(name);
    dt.setTuple();
    auto c = std::make_shared<DTypeConstructor>(name + "_ctor", 1);
    // The selector names start with the datatype name while it is short; a
    // long one, repeated in every selector name, would make the names
    // quadratic in the number of components.
    const std::string prefix =
        name.size() <= 256
            ? name
            : "__quzo_tuple_of_" + std::to_string(types.size());
    for (size_t i = 0; i < types.size(); ++i)
    {
      c->addSelector(prefix + "_stor_" + std::to_string(i), types[i]);
    }
    dt.addConstructor(c);
    node->d_data = nm->mkDatatypeType(dt);
  }
  return node->d_data;
}

TypeNode RecordTypeTrie::getRecordType(
    NodeManager* nm,
    const std::vector<std::pair<std::string, TypeNode>>& fields, unsigned index)
{
  RecordTypeTrie* node = this;
  for (; index < fields.size(); ++index)
  {
    node = &node->d_children[fields[index].second][fields[index].first];
  }
  if (node->d_data.isNull())
  {
    std::string name = "__quzo_record";
    for (const auto& [fname, ftype] : fields)
    {
      name += "_" + fname + "_" + ftype.toString();
    }
    DType dt(name);
    dt.setRecord();
    auto c = std::make_shared<DTypeConstructor>(name + "_ctor", 1);
    for (const auto& [fname, ftype] : fields) c->addSelector(fname, ftype);
    dt.addConstructor(c);
    node->d_data = nm->mkDatatypeType(dt);
  }
  return node->d_data;
}

TypeNode NodeManager::mkTupleType(const std::vector<TypeNode>& types)
{
  return d_tupleTypeTrie.getTupleType(this, types, 0);
}

TypeNode NodeManager::mkRecordType(
    const std::vector<std::pair<std::string, TypeNode>>& fields)
{
  return d_recordTypeTrie.getRecordType(this, fields, 0);
}

TypeNode NodeManager::mkNullableType(const TypeNode& type)
{
  auto it = d_nullableCache.find(type);
  if (it != d_nullableCache.end()) return it->second;
  DType dt("__quzo_nullable_" + type.toString());
  dt.setNullable();
  dt.addConstructor(std::make_shared<DTypeConstructor>("nullable.null", 1));
  auto some = std::make_shared<DTypeConstructor>("nullable.some", 1);
  some->addSelector("nullable.val", type);
  dt.addConstructor(some);
  TypeNode t = mkDatatypeType(dt);
  d_nullableCache.emplace(type, t);
  return t;
}

/* ---- Oracles ---- */

Node NodeManager::mkOracle(const OracleFunction& fn)
{
  NodeBuilder nb(this, kind::ORACLE);
  Node n = nb.constructNode();
  setAttribute(n, expr::TypeAttr(), builtinOperatorType());
  setAttribute(n, expr::TypeCheckedAttr(), true);
  setAttribute(n, expr::OracleIndexAttr(), d_oracles.size());
  d_oracles.push_back(std::make_unique<Oracle>(fn));
  return n;
}

}  // namespace quzo::internal
