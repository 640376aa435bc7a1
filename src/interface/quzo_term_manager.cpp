/*
 * TermManager: the object and its thread, the creation statistics, sorts,
 * datatype declarations, constants, variables and skolems. Terms and
 * operators are in quzo_term_manager_terms.cpp, values in
 * quzo_term_manager_values.cpp.
 */
#include "interface/quzo_term_manager.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/kind.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_node.h"
#include "interface/kind_tables.h"
#include "interface/term_manager_checks.h"
#include "util/integer.h"
#include "util/statistics_registry.h"

namespace quzo
{

using internal::Node;
using internal::NodeManager;
using internal::TypeConstant;
using internal::TypeNode;
namespace ikind = internal::kind;

/** Histogram keys of kinds print as the kind's name. */
std::string toString(Kind k)
{
  return std::to_string(k);
}

namespace
{

/**
 * Adds the three creation histograms, as public statistics, to every
 * registry made with its common statistics (the term manager's and every
 * solver's).
 */
void registerCreationHistograms(internal::StatisticsRegistry& reg)
{
  reg.registerHistogram<TypeConstant>("quzo::CONSTANT", false);
  reg.registerHistogram<TypeConstant>("quzo::VARIABLE", false);
  reg.registerHistogram<Kind>("quzo::TERM", false);
}

/** Installs the hook when the library is loaded, before any registry. */
[[maybe_unused]] const bool s_creationHistogramsHooked = []
{
  internal::StatisticsRegistry::setCommonStatisticsHook(
      &registerCreationHistograms);
  return true;
}();

/** The histogram key of a sort: its type constant, else one past them. */
TypeConstant histogramKey(const TypeNode& t)
{
  return t.getKind() == ikind::TYPE_CONSTANT ? t.getConst<TypeConstant>()
                                             : internal::LAST_TYPE;
}

}  // namespace

/** The three creation histograms, owned by the term manager's registry. */
struct TermManager::CreationStatistics
{
  internal::StatisticHistogramValue<TypeConstant>* d_constants;
  internal::StatisticHistogramValue<TypeConstant>* d_variables;
  internal::StatisticHistogramValue<Kind>* d_terms;
};

/* ---- The object ---- */

TermManager::TermManager()
    : d_nm(NodeManager::currentNodeManager()),
      d_registry(
          std::make_unique<internal::StatisticsRegistry>(false, false, true))
{
  resetStatistics();
}

TermManager::~TermManager()
{
  d_registry.reset();
  d_stats.reset();
}

TermManager& TermManager::currentTM()
{
  /* Made on the thread's first request, after the thread's node manager
   * (which its construction requests), so destroyed before it at thread
   * exit. */
  thread_local TermManager s_default;
  return s_default;
}

void TermManager::checkThread() const
{
  QUZO_API_CHECK(d_nm == NodeManager::currentNodeManager())
      << "Given term manager is not associated with the calling thread";
}

Term TermManager::wrap(const Node& n) const
{
  return Term(const_cast<TermManager*>(this), n);
}

Sort TermManager::wrap(const TypeNode& t) const
{
  return Sort(const_cast<TermManager*>(this), t);
}

/* ---- Statistics ---- */

Statistics TermManager::getStatistics() const
{
  return Statistics(*d_registry);
}

void TermManager::printStatisticsSafe(int fd) const
{
  d_registry->printSafe(fd);
}

void TermManager::resetStatistics()
{
  auto stats = std::make_unique<CreationStatistics>();
  stats->d_constants =
      d_registry->registerHistogram<TypeConstant>("quzo::CONSTANT").get();
  stats->d_variables =
      d_registry->registerHistogram<TypeConstant>("quzo::VARIABLE").get();
  stats->d_terms = d_registry->registerHistogram<Kind>("quzo::TERM").get();
  d_stats = std::move(stats);
}

void TermManager::increment_term_stats(Kind k) const
{
  d_stats->d_terms->add(k);
}

void TermManager::increment_vars_consts_stats(const TypeNode& type,
                                              bool isVar) const
{
  (isVar ? d_stats->d_variables : d_stats->d_constants)
      ->add(histogramKey(type));
}

bool TermManager::isValidInteger(const std::string& s) const
{
  if (s.empty()) return false;
  size_t start = 0;
  if (s[0] == '-')
  {
    if (s.size() == 1) return false;
    if (s[1] == '0' && s.size() != 2) return false;
    start = 1;
  }
  else if (s[0] == '0' && s.size() != 1)
  {
    return false;
  }
  return std::all_of(s.begin() + start, s.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

/* ---- Built-in and parametric sorts ---- */

Sort TermManager::getBooleanSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->booleanType());
  QUZO_TM_EXIT;
}

Sort TermManager::getIntegerSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->integerType());
  QUZO_TM_EXIT;
}

Sort TermManager::getRealSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->realType());
  QUZO_TM_EXIT;
}

Sort TermManager::getRegExpSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->regExpType());
  QUZO_TM_EXIT;
}

Sort TermManager::getStringSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->stringType());
  QUZO_TM_EXIT;
}

Sort TermManager::getRoundingModeSort() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->roundingModeType());
  QUZO_TM_EXIT;
}

Sort TermManager::mkArraySort(const Sort& indexSort, const Sort& elemSort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(indexSort, "indexSort");
  QUZO_TM_CHECK_SORT(elemSort, "elemSort");
  return wrap(d_nm->mkArrayType(*indexSort.d_type, *elemSort.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkBitVectorSort(uint32_t size) const
{
  QUZO_TM_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "size > 0";
  return wrap(d_nm->mkBitVectorType(size));
  QUZO_TM_EXIT;
}

Sort TermManager::mkFiniteFieldSort(const std::string& modulus,
                                    uint32_t base) const
{
  QUZO_TM_ENTRY;
  internal::Integer m(modulus, base);
  /* The primality test reads the magnitude: a field size is positive. */
  QUZO_API_ARG_CHECK_EXPECTED(m.sgn() > 0 && m.isProbablePrime(), modulus,
                              "modulus")
      << "modulus is prime";
  return wrap(d_nm->mkFiniteFieldType(m));
  QUZO_TM_EXIT;
}

Sort TermManager::mkFloatingPointSort(uint32_t exp, uint32_t sig) const
{
  QUZO_TM_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(exp > 1, exp, "exp") << "exponent size > 1";
  QUZO_API_ARG_CHECK_EXPECTED(sig > 1, sig, "sig") << "significand size > 1";
  return wrap(d_nm->mkFloatingPointType(exp, sig));
  QUZO_TM_EXIT;
}

Sort TermManager::mkSetSort(const Sort& elemSort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(elemSort, "elemSort");
  return wrap(d_nm->mkSetType(*elemSort.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkBagSort(const Sort& elemSort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(elemSort, "elemSort");
  return wrap(d_nm->mkBagType(*elemSort.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkSequenceSort(const Sort& elemSort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(elemSort, "elemSort");
  return wrap(d_nm->mkSequenceType(*elemSort.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkNullableSort(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isFirstClass(), sort, "sort")
      << "first-class sort as domain sort";
  return wrap(d_nm->mkNullableType(*sort.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkAbstractSort(SortKind k) const
{
  QUZO_TM_ENTRY;
  internal::Kind ik = internal::toInternalSortKind(k);
  QUZO_API_CHECK(NodeManager::isAbstractableTypeKind(ik))
      << "cannot construct abstract type for kind " << k;
  return wrap(d_nm->mkAbstractType(ik));
  QUZO_TM_EXIT;
}

Sort TermManager::mkParamSort(const std::optional<std::string>& symbol) const
{
  QUZO_TM_ENTRY;
  return wrap(symbol ? d_nm->mkSort(*symbol, true) : d_nm->mkSort());
  QUZO_TM_EXIT;
}

Sort TermManager::mkUninterpretedSort(
    const std::optional<std::string>& symbol) const
{
  QUZO_TM_ENTRY;
  return wrap(symbol ? d_nm->mkSort(*symbol, true) : d_nm->mkSort());
  QUZO_TM_EXIT;
}

Sort TermManager::mkUninterpretedSortConstructorSort(
    size_t arity, const std::optional<std::string>& symbol) const
{
  QUZO_TM_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(arity > 0, arity, "arity") << "an arity > 0";
  return wrap(d_nm->mkSortInternal(symbol.value_or(""), arity, true));
  QUZO_TM_EXIT;
}

/* ---- Function, predicate, tuple and record sorts ---- */

/** The domain-sort checks of function, predicate and tuple sorts. */
#define QUZO_TM_CHECK_DOMAIN_SORTS(sorts)                                      \
  for (size_t i = 0; i < (sorts).size(); ++i)                                  \
  {                                                                            \
    const Sort& s = (sorts)[i];                                                \
    QUZO_API_ELEM_CHECK_NOT_NULL(s, "domain sort", "sorts", i);                \
    QUZO_API_ELEM_CHECK_EXPECTED(QUZO_TM_OWNS(s.d_tm), "domain sort", "sorts", \
                                 i)                                            \
        << "a sort associated with this term manager";                         \
    QUZO_API_ELEM_CHECK_EXPECTED(s.d_type->isFirstClass(), "domain sort",      \
                                 "sorts", i)                                   \
        << "first-class sort as domain sort";                                  \
  }

Sort TermManager::mkFunctionSort(const std::vector<Sort>& sorts,
                                 const Sort& codomain) const
{
  QUZO_TM_ENTRY;
  QUZO_API_SIZE_CHECK_EXPECTED(!sorts.empty(), "sorts")
      << "at least one parameter sort for function sort";
  QUZO_TM_CHECK_DOMAIN_SORTS(sorts);
  QUZO_TM_CHECK_SORT(codomain, "codomain");
  QUZO_API_ARG_CHECK_EXPECTED(!codomain.d_type->isFunction(), codomain,
                              "codomain")
      << "non-function sort as codomain sort";
  return wrap(d_nm->mkFunctionType(Sort::sortVectorToTypeNodes(sorts),
                                   *codomain.d_type));
  QUZO_TM_EXIT;
}

Sort TermManager::mkPredicateSort(const std::vector<Sort>& sorts) const
{
  QUZO_TM_ENTRY;
  QUZO_API_SIZE_CHECK_EXPECTED(!sorts.empty(), "sorts")
      << "at least one parameter sort for predicate sort";
  QUZO_TM_CHECK_DOMAIN_SORTS(sorts);
  return wrap(d_nm->mkPredicateType(Sort::sortVectorToTypeNodes(sorts)));
  QUZO_TM_EXIT;
}

Sort TermManager::mkTupleSort(const std::vector<Sort>& sorts) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_DOMAIN_SORTS(sorts);
  return mkTupleSortHelper(sorts);
  QUZO_TM_EXIT;
}

Sort TermManager::mkTupleSortHelper(const std::vector<Sort>& sorts) const
{
  return wrap(d_nm->mkTupleType(Sort::sortVectorToTypeNodes(sorts)));
}

Sort TermManager::mkRecordSort(
    const std::vector<std::pair<std::string, Sort>>& fields) const
{
  QUZO_TM_ENTRY;
  std::vector<std::pair<std::string, TypeNode>> f;
  for (size_t i = 0; i < fields.size(); ++i)
  {
    const Sort& s = fields[i].second;
    QUZO_API_ELEM_CHECK_NOT_NULL(s, "sort", "fields", i);
    QUZO_API_ELEM_CHECK_EXPECTED(QUZO_TM_OWNS(s.d_tm), "sort", "fields", i)
        << "a sort associated with this term manager";
    f.emplace_back(fields[i].first, *s.d_type);
  }
  return wrap(d_nm->mkRecordType(f));
  QUZO_TM_EXIT;
}

/* ---- Datatype declarations and datatype sorts ---- */

DatatypeConstructorDecl TermManager::mkDatatypeConstructorDecl(
    const std::string& name)
{
  QUZO_TM_ENTRY;
  return DatatypeConstructorDecl(this, name);
  QUZO_TM_EXIT;
}

DatatypeDecl TermManager::mkDatatypeDecl(const std::string& name,
                                         bool isCoDatatype)
{
  QUZO_TM_ENTRY;
  return DatatypeDecl(this, name, isCoDatatype);
  QUZO_TM_EXIT;
}

DatatypeDecl TermManager::mkDatatypeDecl(const std::string& name,
                                         const std::vector<Sort>& params,
                                         bool isCoDatatype)
{
  QUZO_TM_ENTRY;
  for (size_t i = 0; i < params.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_NOT_NULL(params[i], "sort", "params", i);
    QUZO_API_ELEM_CHECK_EXPECTED(QUZO_TM_OWNS(params[i].d_tm), "sort", "params",
                                 i)
        << "a sort associated with this term manager";
  }
  return DatatypeDecl(this, name, params, isCoDatatype);
  QUZO_TM_EXIT;
}

Sort TermManager::mkUnresolvedDatatypeSort(const std::string& symbol,
                                           size_t arity) const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->mkUnresolvedDatatypeSort(symbol, arity));
  QUZO_TM_EXIT;
}

namespace
{

/** Whether any constructor of the declaration was resolved already. */
bool isResolvedDecl(const internal::DType& dt)
{
  const auto& ctors = dt.getConstructors();
  return std::any_of(ctors.begin(), ctors.end(),
                     [](const auto& c) { return c->isResolved(); });
}

/**
 * Whether a constructor declaration occurs twice among the datatypes:
 * resolving one record for two constructors would give it two datatypes.
 */
bool sharesConstructors(const std::vector<const internal::DType*>& dts)
{
  std::unordered_set<const internal::DTypeConstructor*> seen;
  for (const internal::DType* dt : dts)
  {
    for (const auto& c : dt->getConstructors())
    {
      if (!seen.insert(c.get()).second) return true;
    }
  }
  return false;
}

}  // namespace

/** Refuses a datatype of sort that is not well founded (co-datatypes pass). */
#define QUZO_TM_CHECK_WELL_FOUNDED(type)                               \
  do                                                                   \
  {                                                                    \
    const internal::DType& dt = (type).getDType();                     \
    QUZO_API_CHECK(dt.isCodatatype() || dt.isWellFounded())            \
        << "Datatype sort " << dt.getName() << " is not well-founded"; \
  } while (0)

Sort TermManager::mkDatatypeSort(const DatatypeDecl& dtypedecl) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(!dtypedecl.isNullHelper())
      << "invalid null argument for 'dtypedecl'";
  QUZO_API_CHECK(QUZO_TM_OWNS(dtypedecl.d_tm))
      << "Given datatype declaration is not associated with this term "
         "manager";
  QUZO_API_CHECK(!isResolvedDecl(*dtypedecl.d_dtype))
      << "Given datatype declaration is already resolved (has already been "
         "used to create a datatype sort)";
  QUZO_API_ARG_CHECK_EXPECTED(dtypedecl.d_dtype->getNumConstructors() > 0,
                              dtypedecl.toString(), "dtypedecl")
      << "a datatype declaration with at least one constructor";
  QUZO_API_CHECK(!sharesConstructors({dtypedecl.d_dtype.get()}))
      << "cannot use a constructor for multiple datatypes";
  TypeNode t = d_nm->mkDatatypeType(*dtypedecl.d_dtype);
  QUZO_TM_CHECK_WELL_FOUNDED(t);
  return wrap(t);
  QUZO_TM_EXIT;
}

std::vector<Sort> TermManager::mkDatatypeSorts(
    const std::vector<DatatypeDecl>& dtypedecls) const
{
  QUZO_TM_ENTRY;
  std::vector<internal::DType> dtypes;
  for (size_t i = 0; i < dtypedecls.size(); ++i)
  {
    const DatatypeDecl& d = dtypedecls[i];
    QUZO_API_ELEM_CHECK_NOT_NULL(d, "datatype declaration", "dtypedecls", i);
    QUZO_API_ELEM_CHECK_EXPECTED(QUZO_TM_OWNS(d.d_tm), "datatype declaration",
                                 "dtypedecls", i)
        << "a datatype declaration associated with this term manager";
    QUZO_API_CHECK(!isResolvedDecl(*d.d_dtype))
        << "Given datatype declaration is already resolved (has already "
           "been used to create a datatype sort)";
    QUZO_API_ELEM_CHECK_EXPECTED(d.d_dtype->getNumConstructors() > 0,
                                 "datatype declaration", "dtypedecls", i)
        << "a datatype declaration with at least one constructor";
  }
  std::vector<const internal::DType*> decls;
  for (const DatatypeDecl& d : dtypedecls) decls.push_back(d.d_dtype.get());
  QUZO_API_CHECK(!sharesConstructors(decls))
      << "cannot use a constructor for multiple datatypes";
  for (const DatatypeDecl& d : dtypedecls) dtypes.push_back(*d.d_dtype);
  std::vector<TypeNode> types = d_nm->mkMutualDatatypeTypes(dtypes);
  for (const TypeNode& t : types) QUZO_TM_CHECK_WELL_FOUNDED(t);
  return Sort::typeNodeVectorToSorts(const_cast<TermManager*>(this), types);
  QUZO_TM_EXIT;
}

/* ---- Constants, variables and skolems ---- */

Node TermManager::mkConstHelper(const TypeNode& type,
                                const std::optional<std::string>& symbol,
                                bool fresh) const
{
  Node n =
      symbol ? d_nm->mkVar(*symbol, type, fresh) : NodeManager::mkVar(type);
  (void)n.getType(true);
  increment_vars_consts_stats(type, false);
  return n;
}

Node TermManager::mkVarHelper(const TypeNode& type,
                              const std::optional<std::string>& symbol) const
{
  Node n = symbol ? NodeManager::mkBoundVar(*symbol, type)
                  : NodeManager::mkBoundVar(type);
  (void)n.getType(true);
  increment_vars_consts_stats(type, true);
  return n;
}

Term TermManager::mkConst(const Sort& sort,
                          const std::optional<std::string>& symbol) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  return wrap(mkConstHelper(*sort.d_type, symbol, true));
  QUZO_TM_EXIT;
}

Term TermManager::mkVar(const Sort& sort,
                        const std::optional<std::string>& symbol) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  return wrap(mkVarHelper(*sort.d_type, symbol));
  QUZO_TM_EXIT;
}

namespace
{

/** The identifiers whose two index terms are unordered. */
bool isSymmetricSkolemId(SkolemId id)
{
  return id == SkolemId::ARRAY_DEQ_DIFF || id == SkolemId::STRINGS_DEQ_DIFF ||
         id == SkolemId::BAGS_DEQ_DIFF || id == SkolemId::SETS_DEQ_DIFF;
}

}  // namespace

Term TermManager::mkSkolem(SkolemId id, const std::vector<Term>& indices) const
{
  QUZO_TM_ENTRY;
  internal::SkolemManager* sm = d_nm->getSkolemManager();
  size_t expected = sm->getNumIndicesForSkolemId(id);
  QUZO_API_CHECK(indices.size() == expected)
      << "invalid number of indices, expected " << expected << " got "
      << indices.size();
  checkChildren(indices, "indices");
  std::vector<Node> nodes = Term::termVectorToNodes(indices);
  if (isSymmetricSkolemId(id))
  {
    std::sort(nodes.begin(), nodes.end(),
              [](const Node& a, const Node& b)
              { return a.getId() < b.getId(); });
  }
  return wrap(sm->mkSkolem(id, nodes));
  QUZO_TM_EXIT;
}

size_t TermManager::getNumIndicesForSkolemId(SkolemId id) const
{
  QUZO_TM_ENTRY;
  return d_nm->getSkolemManager()->getNumIndicesForSkolemId(id);
  QUZO_TM_EXIT;
}

}  // namespace quzo
