/*
 * Process-wide output channels: the null stream, the indentation wrapper
 * Duzadavozud, the warning channel (with once-only warnings) and the trace
 * channel.
 *
 *   Warning() << "WARNING: something odd\n";
 *   WarningOnce() << "printed once per process from this line\n";
 *   Trace("tag") << "only in tracing builds\n";
 *
 * All these objects are built before any ordinary static initialiser of the
 * library runs, so option and kind tables may use them while they are built.
 */
#ifndef QUZO__SUPPORT__OUTPUT_H
#define QUZO__SUPPORT__OUTPUT_H

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace quzo::internal
{

/** A stream buffer that discards everything written to it. */
class null_streambuf : public std::streambuf
{
 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char_type* s, std::streamsize n) override;
};

/**
 * The process-wide stream that discards everything. Writers compare their
 * target with it and skip work that would only produce discarded text.
 */
extern std::ostream null_os;

/**
 * An output-stream wrapper that indents. The indentation level of a stream
 * lives in the stream's iword at index s_indentIosIndex; before the first
 * item written through a wrapper, the wrapper writes s_tab once per level.
 * A wrapper over no stream (or over null_os) drops everything.
 */
class Duzadavozud
{
 public:
  explicit Duzadavozud(std::ostream* os) : d_os(isNull(os) ? nullptr : os) {}

  template <class T>
  Duzadavozud& operator<<(const T& t)
  {
    if (d_os != nullptr)
    {
      indentOnce();
      *d_os << t;
    }
    return *this;
  }
  Duzadavozud& operator<<(std::ostream& (*manip)(std::ostream&));
  Duzadavozud& operator<<(std::ios_base& (*manip)(std::ios_base&));

  /** The wrapped stream, or null_os when the wrapper drops its output. */
  std::ostream& getStream() const { return d_os ? *d_os : null_os; }

  /**
   * The iword index that holds a stream's indentation level; allocated once
   * when the library loads, before ordinary static initialisers.
   */
  static int s_indentIosIndex;
  /** The text written once per indentation level. */
  static const char* const s_tab;

  static long getIndent(std::ostream& os);
  static void increaseIndent(std::ostream& os);
  /** Lowers the level by one; a level of 0 stays 0. */
  static void decreaseIndent(std::ostream& os);

  /** True for no stream and for null_os. */
  static bool isNull(const std::ostream* os)
  {
    return os == nullptr || os == &null_os;
  }

 private:
  void indentOnce();

  std::ostream* d_os;
  bool d_indented = false;
};

/** Raises a stream's indentation for the lifetime of the scope. */
class IndentScope
{
 public:
  explicit IndentScope(std::ostream& os) : d_os(os)
  {
    Duzadavozud::increaseIndent(os);
  }
  ~IndentScope() { Duzadavozud::decreaseIndent(d_os); }
  IndentScope(const IndentScope&) = delete;
  IndentScope& operator=(const IndentScope&) = delete;

 private:
  std::ostream& d_os;
};

/**
 * The type of the process-wide warning channel. Its stream may be unset or
 * null_os; then the channel is off and drops what is written to it. The
 * options layer points it at the error stream or at null_os by verbosity.
 */
class WarningOutput
{
 public:
  explicit WarningOutput(std::ostream* os) : d_os(os) {}

  /** Whether writing to the channel has an effect. */
  bool isOn() const { return !Duzadavozud::isNull(d_os); }
  /** The channel's stream, or null_os when it is off. */
  std::ostream& getStream() const { return isOn() ? *d_os : null_os; }
  /** Points the channel at os (null_os switches it off). */
  void setStream(std::ostream* os) { d_os = os; }
  /** A wrapper that writes the stream's indentation first. */
  Duzadavozud operator()() const { return Duzadavozud(d_os); }

  /** The channel's stream; the first and main member. */
  std::ostream* d_os;
};

/**
 * The type of the process-wide trace channel: its stream and the list of
 * enabled tags (appended in order, duplicates allowed). Trace statements are
 * compiled out unless QUZO_TRACING is defined, which this build never does.
 */
class TraceOutput
{
 public:
  explicit TraceOutput(std::ostream* os) : d_os(os) {}

  bool isOn(const std::string& tag) const;
  void on(const std::string& tag) { d_tags.push_back(tag); }
  /** Removes every occurrence of tag. */
  void off(const std::string& tag);
  std::ostream& getStream() const
  {
    return Duzadavozud::isNull(d_os) ? null_os : *d_os;
  }
  void setStream(std::ostream* os) { d_os = os; }
  Duzadavozud operator()() const { return Duzadavozud(d_os); }

  /** The channel's stream (first member). */
  std::ostream* d_os;
  /** The enabled tags (second member). */
  std::vector<std::string> d_tags;
};

/** The process-wide warning channel; standard error at start. */
extern WarningOutput WarningChannel;
/** The process-wide trace channel; standard error at start. */
extern TraceOutput TraceChannel;

/** Makes a stream expression void, so that it can sit in a conditional. */
class DuzadavozudVoider
{
 public:
  void operator&(Duzadavozud&) {}
};

}  // namespace quzo::internal

/** Writes a warning through the warning channel (skipped when it is off). */
#define Warning()                               \
  (!::quzo::internal::WarningChannel.isOn())    \
      ? (void)0                                 \
      : ::quzo::internal::DuzadavozudVoider() & \
            ::quzo::internal::WarningChannel()

/**
 * Like Warning(), but a given source position prints at most once per
 * process: the first time it is reached while the channel is on.
 */
#define WarningOnce()                           \
  (!::quzo::internal::WarningChannel.isOn() ||  \
   ![]                                          \
   {                                            \
     static std::atomic<bool> s_printed(false); \
     return !s_printed.exchange(true);          \
   }())                                         \
      ? (void)0                                 \
      : ::quzo::internal::DuzadavozudVoider() & \
            ::quzo::internal::WarningChannel()

#ifdef QUZO_TRACING
#define TraceIsOn(tag) ::quzo::internal::TraceChannel.isOn(tag)
#else
/* The tag is compiled but never evaluated. */
#define TraceIsOn(tag) (false && ::quzo::internal::TraceChannel.isOn(tag))
#endif

#define Trace(tag)                                            \
  (!TraceIsOn(tag)) ? (void)0                                 \
                    : ::quzo::internal::DuzadavozudVoider() & \
                          ::quzo::internal::TraceChannel()

#endif
