/*
 * Serializes the finished call trees and the process-wide figures into one MessagePack map.
 * build_payload makes a PayloadWriter, whose write() encodes the glossary first, because encoding
 * the tries takes the remap that comes out of it, and then lists the top-level fields. From there
 * record() and the put() overloads call each other down through the nested structures, all
 * appending to the one buffer out_. A MessagePack header states its count up front, so it must be
 * settled which fields are present before a record begins.
 */
#include "serialization/payload.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>

#include "serialization/binary_trie.hpp"
#include "serialization/glossary_prefix.hpp"
#include "serialization/msgpack.hpp"

namespace kestrune {
namespace {

// A key of a record, with its value and whether it is written at all.
template <class T>
struct Field {
  // A Field only refers to its value. Temporaries such as the Binary and Histogram in write() live
  // until the end of the full expression, which outlasts the record() call; a Field kept in a
  // variable would be left dangling.
  std::string_view key;
  const T& value;
  bool present;
};

template <class T>
Field<T> always(std::string_view key, const T& value) {
  // The value is not looked at, so an empty collection still goes out as a header with count 0 and
  // an empty optional as nil.
  return {key, value, true};
}

// Left out when it is empty, absent, false or zero.
template <class T>
Field<T> if_any(std::string_view key, const T& value) {
  // Strings, collections, Histogram and Column answer through empty(). Numbers, flags and
  // optionals have none and are converted to bool, so an optional that holds 0 counts as present
  // and is written as 0.
  if constexpr (requires { value.empty(); }) {
    return {key, value, !value.empty()};
  } else {
    return {key, value, static_cast<bool>(value)};
  }
}

// A type of its own makes overload resolution pick the bin form; a bare String would go out as
// str.
struct Binary {
  String bytes;
};

// A view of the rows that is written as a map of columns, so each key appears once and not once
// per row.
struct Histogram {
  std::span<const SystemStatSnapshot> rows;

  bool empty() const { return rows.empty(); }
};

// One field of every row. A column of zeros counts as empty.
template <class T>
struct Column {
  std::span<const SystemStatSnapshot> rows;
  T SystemStatSnapshot::*field;

  // One nonzero row keeps the whole column: 0, 0, 5 is written as three values, so that positions
  // still match those in "t". With no rows all_of is true, and the column is empty too.
  bool empty() const {
    return std::ranges::all_of(rows, [this](const auto& row) { return row.*field == 0; });
  }
};

// The type of a value decides how it is written: put() picks a struct's own list of keys, a
// template for columns, optionals, pairs and collections, or a scalar writer. A new struct needs
// only a put() that calls record().
class PayloadWriter {
 public:
  // Callable only on an expiring writer, because the buffer is moved out at the end. One writer
  // makes one payload.
  String write(const TrieCompressor& compressor, const ProfilingData& data) && {
    EncodedGlossary glossary = encode_glossary(compressor.glossary());
    // A vector of pairs is written as a map, so "tb" maps span names to encoded tries, in the
    // order of tries().
    Vector<std::pair<std::string_view, Binary>> tries;
    for (const Trie& trie : compressor.tries()) {
      tries.emplace_back(trie.span_name, Binary{encode_trie(trie, glossary.remap)});
    }
    // The map has between 3 and 11 keys, as "gp", "tb" and "d" are always there. The glossary's
    // bytes can be moved away because the tries have already used its remap.
    record(always("gp", Binary{std::move(glossary.bytes)}),  //
           always("tb", tries),                              //
           if_any("f", compressor.files()),                  //
           if_any("s", data.system),                         //
           if_any("h", Histogram{data.histogram}),           //
           if_any("a", data.attributes),                     //
           if_any("p", data.processes),                      //
           always("d", data.debug),                          //
           if_any("e", data.events),                         //
           if_any("op", data.opcache),                       //
           if_any("tn", compressor.pruned_count()));
    // A plain return of a member would copy the whole buffer.
    return std::move(out_);
  }

 private:
  void put(const SystemStats& system) {
    record(always("total_memory", system.total_memory),      //
           always("total_swap", system.total_swap),          //
           always("system_name", system.system_name),        //
           always("kernel_version", system.kernel_version),  //
           always("os_version", system.os_version),          //
           always("host_name", system.host_name),            //
           always("cpu_arch", system.cpu_arch),              //
           if_any("disks", system.disks),                    //
           if_any("cpus", system.cpus));
  }

  void put(const Disk& disk) {
    record(always("total_space", disk.total_space),
           always("available_space", disk.available_space));
  }

  void put(const Cpu& cpu) {
    record(always("vendor_id", cpu.vendor_id), always("count", cpu.count));
  }

  void put(const Histogram& histogram) {
    using Row = SystemStatSnapshot;
    // The template parameter is deduced from the member pointer, so fields of different number
    // types share this one helper.
    const auto column = [&]<class T>(T Row::*field) { return Column<T>{histogram.rows, field}; };
    // The times are written even if all are zero, since "t" is the column that always shows how
    // many rows there are.
    record(always("t", column(&Row::time_ms)),              //
           if_any("sm", column(&Row::system_memory_mib)),   //
           if_any("pm", column(&Row::process_memory_mib)),  //
           if_any("sc", column(&Row::system_cpu_x100)),     //
           if_any("pc", column(&Row::process_cpu_x100)),    //
           if_any("dr", column(&Row::disk_read_bytes)),     //
           if_any("dw", column(&Row::disk_written_bytes)),  //
           if_any("nr", column(&Row::net_received_bytes)),  //
           if_any("nt", column(&Row::net_transmitted_bytes)));
  }

  void put(const ProcessSnapshot& process) {
    record(always("pid", process.pid),                            //
           always("name", process.name),                          //
           always("user", process.user),                          //
           always("cpu_usage", process.cpu_usage),                //
           always("memory_rss_bytes", process.memory_rss_bytes),  //
           always("memory_percent", process.memory_percent),      //
           always("run_time_s", process.run_time_s));
  }

  void put(const MonitorDebug& debug) {
    record(always("stats_iters", debug.stats_iters),      //
           always("process_iters", debug.process_iters),  //
           always("worker_starts", debug.worker_starts),  //
           always("buffer_size", debug.buffer_size),      //
           always("uptime_ms", debug.uptime_ms),          //
           always("recursion_guard_fires", debug.recursion_guard_fires));
  }

  void put(const RuntimeEvents& events) {
    Vector<std::pair<std::string_view, std::uint32_t>> magic_methods;
    // Names and counts are parallel arrays: a kind's name and its count must sit at the same
    // index. Zero counts are dropped here because if_any judges only the value as a whole; with no
    // calls at all the vector stays empty and "mm" is left out.
    for (std::size_t kind = 0; kind < std::size(MAGIC_METHOD_NAMES); ++kind) {
      const std::uint32_t calls = events.magic_method_counts[kind];
      if (calls != 0) magic_methods.emplace_back(MAGIC_METHOD_NAMES[kind], calls);
    }
    record(if_any("es", events.error_counts),       //
           if_any("esa", events.error_samples),     //
           if_any("xc", events.exception_count),    //
           if_any("xs", events.exception_samples),  //
           if_any("cc", events.compile_count),      //
           if_any("ct", events.compile_time_us),    //
           if_any("cf", events.compiled_files),     //
           if_any("mm", magic_methods));
  }

  void put(const ErrorSample& error) {
    record(always("severity", error.severity), always("file", error.file),
           always("line", error.line), always("message", error.message));
  }

  void put(const ExceptionSample& exception) {
    record(always("class", exception.class_name), always("message", exception.message),
           always("file", exception.file), always("line", exception.line));
  }

  void put(const OpcacheStats& opcache) {
    const RawOpcacheStatus& status = opcache.status;
    const RawOpcacheStatistics& statistics = status.opcache_statistics;
    const RawMemoryUsage& memory = status.memory_usage;
    const RawInternedStrings& strings = status.interned_strings_usage;
    // Without JIT data a default RawJit stands in, so the fields below need no check of their own.
    // It is a local copy that the Fields refer to, and it lives until record() is done.
    const RawJit jit = status.jit.value_or(RawJit{});
    // Several nested structures are flattened into one map, so the keys must tell equal names
    // apart: used_memory is "mu" for the memory and "isu" for the interned strings. "e" is always
    // written, so a disabled opcache shows as false.
    record(always("e", status.opcache_enabled),              //
           if_any("cf", status.cache_full),                  //
           if_any("hd", opcache.hits_delta),                 //
           if_any("md", opcache.misses_delta),               //
           if_any("cs", statistics.num_cached_scripts),      //
           if_any("mu", memory.used_memory),                 //
           if_any("mf", memory.free_memory),                 //
           if_any("mw", memory.wasted_memory),               //
           if_any("isu", strings.used_memory),               //
           if_any("isc", strings.number_of_strings),         //
           if_any("hr", statistics.opcache_hit_rate),        //
           if_any("rp", status.restart_pending),             //
           if_any("rip", status.restart_in_progress),        //
           if_any("cwp", memory.current_wasted_percentage),  //
           if_any("isbs", strings.buffer_size),              //
           if_any("isfb", strings.free_memory),              //
           if_any("nck", statistics.num_cached_keys),        //
           if_any("mck", statistics.max_cached_keys),        //
           if_any("oor", statistics.oom_restarts),           //
           if_any("har", statistics.hash_restarts),          //
           if_any("mar", statistics.manual_restarts),        //
           if_any("je", jit.enabled),                        //
           if_any("jon", jit.on),                            //
           if_any("jk", jit.kind),                           //
           if_any("jol", jit.opt_level),                     //
           if_any("jbs", jit.buffer_size),                   //
           if_any("jbf", jit.buffer_free),                   //
           if_any("cfg", opcache.configuration));
  }

  // Reached only when the optional holds a configuration. If every directive is then zero or
  // empty, "cfg" is an empty map, not a missing key.
  void put(const RawOpcacheConfiguration& configuration) {
    const RawOpcacheDirectives& directives = configuration.directives;
    record(if_any("vt", directives.validate_timestamps),  //
           if_any("vf", directives.revalidate_freq),      //
           if_any("sc", directives.save_comments),        //
           if_any("hcp", directives.huge_code_pages),     //
           if_any("jm", directives.jit_mode),             //
           if_any("pl", directives.preload),              //
           if_any("mc", directives.memory_consumption),   //
           if_any("maf", directives.max_accelerated_files));
  }

  template <class... T>
  void record(const Field<T>&... fields) {
    // The cast makes the sum a count and not a bool: flags true, false, true give 2. The same
    // flags decide what is written next, so header and entries agree, and the comma fold runs left
    // to right, which keeps the keys in the order of the arguments.
    msgpack_write_map_header(out_, (std::size_t{fields.present} + ...));
    ((fields.present ? (put(fields.key), put(fields.value)) : void()), ...);
  }

  template <class T>
  void put(const Column<T>& column) {
    msgpack_write_array_header(out_, column.rows.size());
    for (const SystemStatSnapshot& row : column.rows) put(row.*column.field);
  }

  template <class T>
  void put(const std::optional<T>& value) {
    // if_any drops an empty optional before it gets here, so a field is nil only if it was listed
    // with always().
    value ? put(*value) : msgpack_write_nil(out_);
  }

  template <class Key, class Value>
  void put(const std::pair<Key, Value>& entry) {
    // A map entry is just its key followed by its value, with no header, so the collection
    // overload can write pairs like any other item.
    put(entry.first);
    put(entry.second);
  }

  // A collection of pairs is a map, and any other an array.
  template <class Collection>
  requires(std::ranges::sized_range<Collection> &&
           !std::convertible_to<Collection, std::string_view>) void put(const Collection& items) {
    // Decided at compile time by whether the items have a member `second`: the attributes become a
    // map, the processes an array. Text is kept out by the constraint, or a String would become an
    // array of characters.
    constexpr bool IS_MAP = requires { items.begin()->second; };
    (IS_MAP ? msgpack_write_map_header : msgpack_write_array_header)(out_, items.size());
    for (const auto& item : items) put(item);
  }

  void put(const Binary& binary) { msgpack_write_bin(out_, binary.bytes); }
  void put(std::string_view text) { msgpack_write_str(out_, text); }
  // The scalar overloads must match a field's type closely. A signed 64-bit value, for instance,
  // would be ambiguous among them and not compile, so such a field needs an overload of its own.
  void put(bool value) { msgpack_write_bool(out_, value); }
  void put(float value) { msgpack_write_f32(out_, value); }
  void put(std::int32_t value) { msgpack_write_i32(out_, value); }
  void put(std::uint32_t value) { msgpack_write_uint(out_, value); }
  void put(std::uint64_t value) { msgpack_write_uint(out_, value); }

  // Only ever appended to; no count is patched afterwards.
  String out_;
};

}  // namespace

String build_payload(const TrieCompressor& compressor, const ProfilingData& data) {
  return PayloadWriter().write(compressor, data);
}

}  // namespace kestrune
