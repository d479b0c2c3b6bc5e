# read_readings() and rate_frame() rate every shared test table as
# veldra-rate does: the same result cells row for row, the same cells passed
# through, and a table it cannot read refused with its message.

delimiter_of <- function(name) {
    if (startsWith(name, "semicolon-")) ";" else if (startsWith(name, "tab-")) "\t" else ","
}

test_that("every shared test table is rated as veldra-rate rates it", {
    folder <- test_tables_folder()
    tables <- sort(list.files(folder, pattern = "\\.csv$"))
    expect_true(all(c("readings-grid.csv", "utf16le-bom.csv", "semicolon-decimal-comma.csv",
                      "short-and-long-rows.csv") %in% tables))
    compared <- 0
    for (name in tables) {
        path <- file.path(folder, name)
        delimiter <- delimiter_of(name)
        options <- if (delimiter == ",") character() else c("--delimiter", shQuote(if (delimiter == "\t") "\\t" else delimiter))
        run <- run_veldra_rate(path, options)
        if (run$status == 2) {
            # The header's message, or the reader's, in R's error.
            reason <- sub("^veldra-rate: ", "", strsplit(run$message, "\n")[[1]][1])
            reason <- sub("^'[^']*' ", "", sub("^cannot read '[^']*': ", "", reason))
            expect_error(suppressWarnings(read_readings(path, delimiter)), reason, fixed = TRUE,
                         info = name)
            next
        }
        frame <- suppressWarnings(read_readings(path, delimiter))
        rated <- suppressWarnings(rate_frame(frame))
        records <- run$records
        expect_equal(records[[1]], c(names(frame), veldra::result_columns()$name), info = name)
        expect_same_results(rated[, seq(ncol(frame) + 1, ncol(rated))], records[-1],
                            paste0(name, ": "))
        # The cells of rows of the header's width come through as they are,
        # but for the days and rainfall that veldra-rate shows replaced.
        readings <- veldra:::.reading_columns(names(frame))[4:5]
        fits <- which(lengths(records[-1]) == ncol(rated))
        for (i in fits) {
            written <- records[[i + 1]][-c(readings, seq(ncol(frame) + 1, ncol(rated)))]
            ours <- unlist(frame[i, -readings], use.names = FALSE)
            expect_identical(ours, written, info = paste(name, "row", i))
        }
        compared <- compared + 1
    }
    expect_gt(compared, 25)
})

test_that("a table's texts are rated, not what R's reader makes of them", {
    file <- tempfile(fileext = ".csv")
    on.exit(unlink(file))
    writeLines(c("temperature,humidity,wind,days_since_rain,rainfall",
                 "22.7,100.00000000000001,137.6,19.8,72.1"), file)
    rated <- rate_frame(read_readings(file))
    expect_equal(rated$error, "Please enter a valid humidity value.")
    expect_type(read_readings(file)$humidity, "character")
})

test_that("a header split at another delimiter says which to give", {
    file <- tempfile(fileext = ".csv")
    on.exit(unlink(file))
    writeLines(c("temperature;humidity;wind;days_since_rain;rainfall", "25;40;20,5;5;3"), file)
    expect_error(read_readings(file), "try delimiter = ';'", fixed = TRUE)
    frame <- read_readings(file, delimiter = ";")
    expect_equal(frame$wind, "20,5")
})

test_that("rows of the wrong width are refused with veldra-rate's message and a warning", {
    file <- tempfile(fileext = ".csv")
    on.exit(unlink(file))
    writeLines(c("station,temperature,humidity,wind,days_since_rain,rainfall",
                 "Hill,30,20,20,0", "North,25,40,20,5,3", "Low,25,40,20,5,3,extra"), file)
    expect_warning(frame <- read_readings(file), "rows 1, 3")
    rated <- rate_frame(frame)
    expect_equal(rated$error, c("5 fields where the header has 6", "",
                                "7 fields where the header has 6"))
    expect_equal(rated$rating[2], rate(25, 40, 20, 5, 3)$rating)
    expect_true(is.na(frame$rainfall[1]))
})
