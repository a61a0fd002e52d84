/*
 * Takes single lines from a file for readers of keyed text: one function turns a line into a
 * value, the other moves up to the first line without a comment mark. Both look at the first 300
 * characters of a line and throw Stop when the file ends too early.
 */
#include "utility/keyed_records.h"

#include "runtime/ascii.h"
#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/free_format.h"
#include "utility/text.h"

namespace moravel {

KeyedValue UTL_READCHUNK(File& file, std::string_view KEY, char VTYPE, std::optional<char> EXCL) {
  const std::string key(trim_right(utl_case(KEY, record_length, 1)));
  const auto missing = [&key] {
    const std::string message = "ERROR - must list " + key + " (UTL_READCHUNK)";
    return Stop::with_banner(trim(fitted(message, record_length)));
  };

  std::string_view line;
  if (!file.read_line(line)) throw missing();
  std::string record = utl_case(line.substr(0, record_length), record_length, 1);
  const Words words = UTL_PARSEWORDS(record, 2, EXCL);
  // The key may be part of a longer word, and the value is the second word wherever the key
  // stands: "5 NCOLS" passes this test, and NCOLS is then what gets converted.
  if (record.find(key) == std::string::npos || words.IERR != WordStatus::Found) throw missing();

  const std::string_view word = words.found[1].in(record);
  KeyedValue value;
  switch (to_upper(VTYPE)) {
    case 'R':
      convert_word(file, first_value(word), value.RVAL).require();
      break;
    case 'D':
      convert_word(file, first_value(word), value.DVAL).require();
      break;
    case 'I':
      convert_word(file, first_value(word), value.IVAL).require();
      break;
    case 'A':
      value.CVAL = word;
      break;
    // An unknown type letter still uses up the line and gives the default values.
    default:
      break;
  }
  return value;
}

void UTL_SKIPCOMMENTS(UnitTable& units, int IU, int MSGUNIT, std::string_view FNAME, char CCOM) {
  File& file = units[IU];
  while (true) {
    std::string_view line;
    if (const ReadResult read = file.read_line(line); !read) {
      std::string message = read.status == ReadStatus::EndOfFile
                                ? "End of file encountered reading file "
                                : "Error encountered reading from file ";
      units[MSGUNIT].write_record(fitted(message.append(trim(FNAME)), record_length));
      throw Stop();
    }
    const std::string record = fitted(line, record_length);
    if (record.find(CCOM) == std::string::npos) break;
    if (MSGUNIT > 0) units[MSGUNIT].write_record(record);
  }
  // The line that ended the loop is data, so it goes back for the next reader.
  file.unread_line();
}

}  // namespace moravel
