/*
 * Quoting of strings, symbols and s-expression atoms for SMT-LIB output.
 */
#ifndef QUZO__SUPPORT__QUOTING_H
#define QUZO__SUPPORT__QUOTING_H

#include <iosfwd>
#include <string>

namespace quzo::internal
{

/**
 * An SMT-LIB string literal: every '"' doubled and the whole wrapped in
 * '"'. Nothing else is escaped.
 */
std::string quoteString(const std::string& s);

/** Whether s is an SMT-LIB simple symbol (non-empty, no leading digit). */
bool isSimpleSymbol(const std::string& s);

/**
 * SMT-LIB symbol quoting, as the SMT-LIB printer uses it. The empty name
 * gives "||"; a simple symbol is returned unchanged, unless it spells a
 * reserved word of SMT-LIB 2.6 ("let", "assert", ...), which is wrapped in
 * bars so that it reads back as a symbol. Otherwise one pair of
 * enclosing bars is stripped (when the name has at least two characters and
 * starts and ends with '|'), every remaining '\' or '|' becomes '_', and the
 * result is wrapped in bars.
 */
std::string quoteSymbol(const std::string& s);

/**
 * The variant used by the proof printers: a simple symbol, or a name already
 * enclosed in bars with no bar or backslash inside, is returned unchanged;
 * otherwise every '\' and '|' is removed and the result wrapped in bars.
 */
std::string quoteSymbolRemovingBars(const std::string& s);

/**
 * Writes s as an s-expression atom: unchanged when s is "true" or "false",
 * a base-10 integer ("-" then digits) or a base-10 fraction of such an
 * integer and a non-zero digit string ("-3/4"); otherwise '"' + s + '"'
 * with no inner escaping. Returns os.
 */
std::ostream& writeSExprAtom(std::ostream& os, const std::string& s);

}  // namespace quzo::internal

#endif
