/*
 * Writes the Java enumerations of package quzo (Kind, SortKind, the rounding
 * modes, the modes of the solver's operations, ...) from the tables that
 * define the C++ enumerations, so that the two languages share one table.
 * Each Java constant carries the C++ value, which is what crosses the JNI
 * boundary, and the printed name.
 *
 *   gen_java_enums <output-directory>
 */
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "expr/skolem_id.h"
#include "interface/quzo_kind.h"
#include "interface/quzo_types.h"
#include "proof/proof_rule.h"
#include "util/learned_lit_type.h"

namespace
{

struct Value
{
  const char* name;
  int64_t value;
  std::string printed;
};

std::string quoted(const std::string& s)
{
  std::string out = "\"";
  for (char c : s)
  {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

/** Writes dir/name.java; the values must be consecutive. */
void emit(const std::string& dir, const std::string& name,
          const std::string& doc, const std::vector<Value>& values)
{
  for (size_t i = 1; i < values.size(); ++i)
  {
    if (values[i].value != values[0].value + static_cast<int64_t>(i))
    {
      std::cerr << name << ": values are not consecutive at " << values[i].name
                << "\n";
      std::exit(1);
    }
  }
  std::ofstream out(dir + "/" + name + ".java");
  out << "/* Generated from the C++ table of quzo::" << name
      << "; do not edit. */\n"
      << "package quzo;\n\n"
      << "/** " << doc << " */\n"
      << "public enum " << name << "\n{\n";
  for (size_t i = 0; i < values.size(); ++i)
  {
    out << "  " << values[i].name << "(" << values[i].value << ", "
        << quoted(values[i].printed) << ")"
        << (i + 1 < values.size() ? ",\n" : ";\n");
  }
  out << "\n  private static final " << name << "[] byValue = values();\n"
      << "  private final int value;\n"
      << "  private final String printed;\n\n"
      << "  " << name << "(int value, String printed)\n  {\n"
      << "    this.value = value;\n    this.printed = printed;\n  }\n\n"
      << "  /** The number that stands for this value in the native library. "
         "*/\n"
      << "  public int getValue()\n  {\n    return value;\n  }\n\n"
      << "  /** The value whose number is value. */\n"
      << "  public static " << name << " fromInt(int value)\n  {\n"
      << "    long i = (long) value - (" << values[0].value << ");\n"
      << "    if (i < 0 || i >= byValue.length)\n    {\n"
      << "      throw new IllegalArgumentException(\"no " << name
      << " has the value \" + value);\n    }\n"
      << "    return byValue[(int) i];\n  }\n\n"
      << "  /** The printed name. */\n"
      << "  @Override\n  public String toString()\n  {\n"
      << "    return printed;\n  }\n}\n";
  if (!out)
  {
    std::cerr << "cannot write " << name << ".java in " << dir << "\n";
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::cerr << "usage: gen_java_enums <output-directory>\n";
    return 1;
  }
  const std::string dir = argv[1];

  emit(dir, "Kind", "The kinds of terms and operators.",
       {
           {"INTERNAL_KIND", static_cast<int64_t>(quzo::Kind::INTERNAL_KIND),
            "INTERNAL_KIND"},
#define QUZO_API_KIND(name, internalKind, reverse) \
  {#name, static_cast<int64_t>(quzo::Kind::name), #name},
#include "interface/quzo_kind.def"
#undef QUZO_API_KIND
       });

  emit(dir, "SortKind", "The kinds of sorts.",
       {
           {"INTERNAL_SORT_KIND",
            static_cast<int64_t>(quzo::SortKind::INTERNAL_SORT_KIND),
            "INTERNAL_SORT_KIND"},
#define QUZO_API_SORT_KIND(name, internalKind, typeConstant) \
  {#name, static_cast<int64_t>(quzo::SortKind::name), #name},
#include "interface/quzo_sort_kind.def"
#undef QUZO_API_SORT_KIND
       });

  emit(dir, "RoundingMode", "The floating-point rounding modes of SMT-LIB.",
       {
#define QUZO_API_ROUNDING_MODE(name, printed, internalMode) \
  {#name, static_cast<int64_t>(quzo::RoundingMode::name), printed},
#include "interface/quzo_rounding_mode.def"
#undef QUZO_API_ROUNDING_MODE
       });

  emit(dir, "UnknownExplanation", "Why the answer of a check is unknown.",
       {
#define QUZO_UNKNOWN_EXPLANATION(id, value) \
  {#id, static_cast<int64_t>(quzo::UnknownExplanation::id), #id},
#include "util/unknown_explanation.def"
#undef QUZO_UNKNOWN_EXPLANATION
       });

  emit(dir, "SkolemId", "What a skolem stands for.",
       {
#define QUZO_SKOLEM_ID(name, printed, num, comm) \
  {#name, static_cast<int64_t>(quzo::SkolemId::name), printed},
#include "expr/skolem_id.def"
       });

  emit(dir, "ProofRule", "The rules of proof steps.",
       {
#define QUZO_PROOF_RULE(id, name) \
  {#id, static_cast<int64_t>(quzo::ProofRule::id), name},
#include "proof/proof_rule.def"
#undef QUZO_PROOF_RULE
       });

  emit(dir, "ProofRewriteRule", "The rewrite rules that justify rewrite steps.",
       {
#define QUZO_PROOF_REWRITE_RULE(id, name) \
  {#id, static_cast<int64_t>(quzo::ProofRewriteRule::id), name},
#include "proof/proof_rewrite_rule.def"
#undef QUZO_PROOF_REWRITE_RULE
       });

  emit(dir, "LearnedLitType", "The kinds of literals learned at level zero.",
       {
#define QUZO_LEARNED_LIT_TYPE(id, value, name) \
  {#id, static_cast<int64_t>(quzo::modes::LearnedLitType::id), name},
#include "util/learned_lit_type.def"
#undef QUZO_LEARNED_LIT_TYPE
       });

#define QUZO_API_MODE_VALUE(name, printed) \
  {#name, static_cast<int64_t>(Mode::name), printed},
#define QUZO_API_MODE(Enum, values)                                   \
  {                                                                   \
    using Mode = quzo::modes::Enum;                                   \
    emit(dir, #Enum, "A mode of the solver's operations.", {values}); \
  }
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE
  return 0;
}
