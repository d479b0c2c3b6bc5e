# veldra-rate and the shared test tables, as the project's build gives them
# (VELDRA_RATE, VELDRA_TEST_TABLES); without them the comparisons are
# skipped, saying why.

veldra_rate_program <- function() {
    program <- Sys.getenv("VELDRA_RATE")
    if (program == "") {
        skip("VELDRA_RATE names no veldra-rate program")
    }
    program
}

test_tables_folder <- function() {
    folder <- Sys.getenv("VELDRA_TEST_TABLES")
    if (folder == "") {
        skip("VELDRA_TEST_TABLES names no folder of test tables")
    }
    folder
}

# Runs veldra-rate on `path`; its output's records, its status and message.
run_veldra_rate <- function(path, options = character()) {
    out <- tempfile(fileext = ".csv")
    err <- tempfile()
    on.exit(unlink(c(out, err)))
    status <- system2(veldra_rate_program(), c(options, shQuote(path)), stdout = out,
                      stderr = err)
    list(status = status, records = if (status %in% c(0, 1)) veldra:::.read_records(out, ",") else NULL,
         message = paste(readLines(err, warn = FALSE), collapse = "\n"))
}

# veldra-rate's output for rows of readings given as texts (a list of five
# character vectors): the records after the header.
veldra_rate_rows <- function(texts, options = character()) {
    table <- tempfile(fileext = ".csv")
    on.exit(unlink(table))
    quoted <- lapply(texts, function(column) paste0('"', gsub('"', '""', column), '"'))
    lines <- c(paste(names(texts), collapse = ","), do.call(paste, c(quoted, sep = ",")))
    writeLines(lines, table, useBytes = TRUE)
    run <- run_veldra_rate(table, options)
    expect_true(run$status %in% c(0, 1), info = run$message)
    run$records[-1]
}

# Whether rate()'s results equal veldra-rate's result cells, the last six of
# each record; names what differs.
expect_same_results <- function(ours, records, where = "") {
    expect_equal(nrow(ours), length(records), info = where)
    columns <- veldra::result_columns()
    count <- nrow(columns)
    cells <- do.call(rbind, lapply(records, function(record) utils::tail(record, count)))
    if (length(records) == 0) {
        return(invisible())
    }
    for (k in seq_len(count)) {
        name <- columns$name[k]
        written <- cells[, k]
        value <- ours[[name]]
        shown <- switch(columns$kind[k],
            number = ifelse(is.na(value), "", veldra:::.reading_texts(value)),
            whole_number = ifelse(is.na(value), "", as.character(value)),
            class = ifelse(is.na(value), "", as.character(value)),
            text = value)
        differ <- which(shown != written)
        expect(length(differ) == 0,
               sprintf("%s%s differs in %d rows, first row %d: ours '%s', veldra-rate '%s'",
                       where, name, length(differ), differ[1], shown[differ[1]],
                       written[differ[1]]))
    }
}

# Values spread over [lo, hi), the same on every run: the fractional parts
# of the multiples of an irrational step, a different step for each
# sequence that should not follow another (a Weyl sequence).
spread <- function(n, lo, hi, step) {
    lo + (hi - lo) * ((seq_len(n) * step) %% 1)
}
