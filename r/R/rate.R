# rate(), rate_frame() and read_readings(): vectors, data frames and tables.

# A reading as the rating takes it: numbers as doubles (which hold every
# integer exactly), texts as they are. Anything else is refused by name.
reading_vector <- function(x, name) {
    if (is.factor(x) || inherits(x, c("Date", "POSIXt", "difftime"))) {
        stop(sprintf("%s: a %s is not a reading; give numbers or texts", name, class(x)[1]),
             call. = FALSE)
    }
    if (is.character(x)) {
        return(as.vector(x))
    }
    # A bare NA is a logical: missing readings, not a type to refuse.
    if (is.logical(x) && all(is.na(x))) {
        return(as.double(as.vector(x)))
    }
    if (is.double(x) || is.integer(x)) {
        return(as.double(as.vector(x)))
    }
    stop(sprintf("%s: readings must be numeric or character vectors, not %s", name,
                 if (is.list(x)) "a list" else typeof(x)), call. = FALSE)
}

# The result columns as a data frame: the classes as ordered factors in
# class order, lowest first.
results_frame <- function(raw) {
    columns <- list()
    for (column in .columns$results) {
        values <- raw[[column$name]]
        if (column$kind == "class") {
            values <- structure(values, levels = column$classes, class = c("ordered", "factor"))
        }
        columns[[column$name]] <- values
    }
    as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}

# The readings recycled to one length and rated; `texts = FALSE` leaves the
# messages out (a raster keeps only the refusal codes).
rate_readings <- function(readings, cells = NULL, header_cells = 0L, texts = TRUE,
                          missing = NULL) {
    lengths <- vapply(readings, length, 0)
    n <- if (any(lengths == 0)) 0 else max(lengths)
    uneven <- lengths[n %% lengths != 0 | (lengths == 0 & n > 0)]
    if (n > 0 && length(uneven) > 0) {
        stop(sprintf("the readings' lengths (%s) do not recycle to %d: each must divide it",
                     paste(lengths, collapse = ", "), n), call. = FALSE)
    }
    readings <- lapply(readings, function(x) if (length(x) == n) x else rep_len(x, n))
    .rate_vectors(unname(readings), cells, as.integer(header_cells), texts, marker_texts(missing))
}

# Missing-value markers as the texts the rating library matches: a number
# as the text it is rated as (-999 matches "-999.0" by value), a text as it
# stands ("NA", "n/a").
marker_texts <- function(missing) {
    if (is.null(missing)) {
        return(character())
    }
    if (is.numeric(missing)) {
        return(.reading_texts(as.double(missing)))
    }
    if (is.character(missing)) {
        return(missing)
    }
    stop("missing must be numbers or texts, such as c(-999, 9999) or \"n/a\"", call. = FALSE)
}

rate <- function(temperature, humidity, wind, days_since_rain, rainfall, missing = NULL) {
    readings <- list(temperature, humidity, wind, days_since_rain, rainfall)
    names(readings) <- .columns$readings
    readings <- Map(reading_vector, readings, names(readings))
    results_frame(rate_readings(readings, missing = missing))
}

rate_frame <- function(df, missing = NULL) {
    if (!is.data.frame(df)) {
        stop("rate_frame() takes a data frame; rate() takes vectors", call. = FALSE)
    }
    places <- .reading_columns(names(df))
    readings <- Map(reading_vector, df[places], .columns$readings)
    cells <- attr(df, "cells", exact = TRUE)
    if (!is.null(cells) && length(cells) != nrow(df)) {
        cells <- NULL
    }
    raw <- rate_readings(readings, cells, ncol(df), missing = missing)
    results <- results_frame(raw)
    clash <- intersect(names(df), names(results))
    if (length(clash) > 0) {
        warning(sprintf("the frame's column %s is kept beside the result column of that name",
                        paste0("'", clash, "'", collapse = ", ")), call. = FALSE)
    }
    out <- cbind(df, results)
    attr(out, "cells") <- NULL
    out
}

read_readings <- function(file, delimiter = ",") {
    if (!is.character(file) || length(file) != 1 || is.na(file)) {
        stop("file must be one path", call. = FALSE)
    }
    if (identical(delimiter, "\\t")) {
        delimiter <- "\t"
    }
    table <- .read_table(path.expand(file), delimiter)
    columns <- table$columns
    names(columns) <- table$header
    frame <- as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
    if (length(columns) > 0 && nrow(frame) != length(table$cells)) {
        frame <- frame[seq_along(table$cells), , drop = FALSE]
    }
    names(frame) <- table$header
    if (table$nul_cells > 0) {
        warning(sprintf("%d cell(s) held a NUL byte, which R's strings cannot hold: read as U+FFFD",
                        table$nul_cells), call. = FALSE)
    }
    wrong <- which(table$cells != length(table$header))
    if (length(wrong) > 0) {
        attr(frame, "cells") <- table$cells
        warning(sprintf("%d row(s) have more or fewer cells than the header (rows %s); rate_frame() refuses them",
                        length(wrong), paste(utils::head(wrong, 5), collapse = ", ")),
                call. = FALSE)
    }
    frame
}
