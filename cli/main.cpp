// veldra-rate: rates every row of a CSV table of weather readings with the
// rules of the calculator window's Calculate action.
#include "cli/CoreCount.h"
#include "cli/RateTable.h"
#include "cli/SystemFiles.h"
#include "rating/ReadingColumns.h"
#include "rating/ResultColumns.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each job holds a few blocks of the table; beyond this, threads only cost memory.
constexpr unsigned kMostJobs = 256;

// `text` broken into lines of at most 80 characters at its spaces.
std::string WrapLines(std::string_view text) {
    constexpr std::size_t kWidth = 80;
    std::string wrapped;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (wrapped.size() > lineStart && wrapped.size() - lineStart + 1 + word.size() > kWidth) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (wrapped.size() > lineStart) {
            wrapped += ' ';
        }
        wrapped += word;
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return wrapped;
}

// The reading columns looked for and the result columns added, from the
// rating library's own lists.
std::string ColumnsHelp() {
    std::string text = "The readings are found by column name, in any order and case:";
    const char* separator = " ";
    for (const std::string_view name : veldra::kReadingColumnNames) {
        text.append(separator).append(name);
        separator = ", ";
    }
    text += ". Other columns pass through. Added columns:";
    separator = " ";
    for (const veldra::ResultColumn& column : veldra::ResultColumns()) {
        text.append(separator).append(column.name);
        text.append(" (").append(column.title).append(")");
        separator = ", ";
    }
    text += ". Tables may be UTF-8, or UTF-16 with a byte order mark; the output is UTF-8, its "
            "CSV with \",\" and \".\" whatever the input has.";
    return WrapLines(text);
}

int RateFromCommandLine(int argc, char** argv) {
    CLI::App app{"Rates every row of a CSV table of weather readings exactly as the Veldra\n"
                 "Calculator window's Calculate action would.",
                 "veldra-rate"};
    app.footer(ColumnsHelp() + "\n\n" +
               "Exit status: 0 every row rated; 1 some rows carry an error; 2 the table could\n"
               "not be rated (bad usage, unreadable input, malformed CSV).");
    // Errors name an option and its value as the help shows them.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("veldra-rate: ") + error.what() +
               "\nTry 'veldra-rate --help' for more information.\n";
    });
    // Only the options shown in the help: on Windows, CLI11 would take
    // "/data/readings.csv" for an option.
    app.allow_windows_style_options(false);
    veldra::RateOptions options;
    app.add_option("INPUT", options.input, "CSV file to rate; '-' or none reads standard input")
        ->type_name("FILE");
    app.add_option("-o,--output", options.output,
                   "Write to FILE ('-' or none: standard output); FILE\n"
                   "is replaced only when the run completes")
        ->type_name("FILE");
    std::string format = "csv";
    app.add_option("--format", format, "Output format: csv (default) or jsonl")
        ->check(CLI::IsMember({"csv", "jsonl"}).description(""))
        ->type_name("csv|jsonl");
    std::string delimiter = ",";
    app.add_option("--delimiter", delimiter,
                   "Cells of the input are separated by CHAR: one ASCII\n"
                   "character, or \\t for a tab (default: ,)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (text == "\\t" ||
                    (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80 &&
                     text != "\"" && text != "\r" && text != "\n")) {
                    return "";
                }
                return "must be one ASCII character other than a quote or a line break, or \\t";
            },
            ""))
        ->type_name("CHAR");
    app.add_option("--decimal-separator", options.decimalSeparator,
                   "The readings' decimal separator: . (default) or , as\n"
                   "in 20,5")
        ->check(CLI::IsMember({".", ","}).description(""))
        ->type_name(".|,");
    // One value each time: a list would split at a decimal comma.
    app.add_option("--missing", options.missing,
                   "A reading given as VALUE is missing: the row is\n"
                   "refused, naming it. A number matches the same value\n"
                   "(-999 matches -999.0); other text matches the cell\n"
                   "without surrounding spaces. Repeat for more.")
        ->type_name("VALUE")
        ->allow_extra_args(false);
    const unsigned cores = veldra::AvailableCores();
    options.jobs = cores;
    app.add_option("-j,--jobs", options.jobs,
                   "Rate with N threads (default: the cores this process\n"
                   "may run on, here " +
                       std::to_string(cores) + "); the output is the same")
        ->check(CLI::Range(1u, kMostJobs).description(""))
        ->type_name("N");
    app.set_version_flag("--version", std::string("veldra-rate ") + VELDRA_VERSION);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, with status 0.
        const int status = app.exit(error);
        return status == 0 ? 0 : veldra::kCannotRate;
    }

    options.format =
        format == "jsonl" ? veldra::OutputFormat::JsonLines : veldra::OutputFormat::Csv;
    options.delimiter = delimiter == "\\t" ? '\t' : delimiter[0];
    options.showProgress = veldra::system_files::IsTerminal(2);
    try {
        return veldra::RateTable(options, stderr);
    } catch (const std::exception& error) {
        // Unwinding first removes any partial output file.
        std::fprintf(stderr, "veldra-rate: internal error: %s\n", error.what());
        return veldra::kCannotRate;
    }
}

} // namespace

#ifdef _WIN32
#include "platform/win32/WideText.h"

// The command line as Windows has it, in UTF-16, so that any file name
// arrives whole; the program works in UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(veldra::Utf8FromWide(argv[i]));
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    veldra::system_files::UseBinaryStandardStreams();
    return RateFromCommandLine(argc, pointers.data());
}
#else
int main(int argc, char** argv) {
    return RateFromCommandLine(argc, argv);
}
#endif
