# rate_raster(): a terra SpatRaster of the five readings, rated block by
# block so that rasters larger than memory are rated in bounded memory.

# Colours of the classes on a map: the danger classes in their own colours,
# each told apart from the others; the comfort classes from cool to hot.
class_colours <- function(name, classes) {
    if (name == "danger_class") {
        return(c(Blue = "#1f5fd6", Green = "#2e9e44", Yellow = "#f2d21b", Orange = "#f28a1b",
                 Red = "#d7191c")[classes])
    }
    grDevices::hcl.colors(length(classes), "YlOrRd", rev = TRUE)
}

# The layer of each reading: given by name, else the one named like it.
raster_layers <- function(x, layers) {
    readings <- .columns$readings
    given <- if (is.null(layers)) character() else layers
    if (length(given) > 0 && (is.null(names(given)) || any(!names(given) %in% readings))) {
        stop(sprintf("layers must be named by reading: %s", paste(readings, collapse = ", ")),
             call. = FALSE)
    }
    found <- names(x)
    places <- integer(length(readings))
    names(places) <- readings
    for (reading in readings) {
        if (reading %in% names(given)) {
            place <- match(given[[reading]], found)
            if (is.na(place)) {
                stop(sprintf("the raster has no layer '%s' (given for %s)", given[[reading]],
                             reading), call. = FALSE)
            }
            places[[reading]] <- place
        }
    }
    unnamed <- setdiff(readings, names(given))
    if (length(unnamed) > 0) {
        # The other layers matched as a table's header is: case and spaces
        # around the name aside; a missing one is named in the message.
        others <- found
        others[places[places > 0]] <- ""
        matched <- tryCatch(.reading_columns(c(others, setdiff(readings, unnamed))),
                            error = function(e) {
                                stop(sub("^the header", "the raster", conditionMessage(e)),
                                     call. = FALSE)
                            })
        for (reading in unnamed) {
            places[[reading]] <- matched[[match(reading, readings)]]
        }
    }
    places
}

# The result layers of a block of cells (a matrix of one column per layer):
# the numbers, the classes' places from 0 (their categories' values) and
# the refusal codes.
rate_cells <- function(values, places, results, missing) {
    # A cell without data (NaN in terra) is a missing reading.
    raw <- rate_readings(lapply(places, function(p) {
        v <- as.double(values[, p])
        v[is.nan(v)] <- NA_real_
        v
    }), texts = FALSE, missing = missing)
    rated <- lapply(results, function(column) {
        v <- raw[[column$name]]
        if (column$kind == "class") v - 1 else as.double(v)
    })
    do.call(cbind, c(rated, list(raw$refusal)))
}

rate_raster <- function(x, layers = NULL, filename = "", overwrite = FALSE, missing = NULL, ...) {
    if (!requireNamespace("terra", quietly = TRUE)) {
        stop("rate_raster() needs the package terra", call. = FALSE)
    }
    if (!inherits(x, "SpatRaster")) {
        stop("rate_raster() takes a terra SpatRaster; rate() takes vectors", call. = FALSE)
    }
    places <- raster_layers(x, layers)
    results <- Filter(function(column) column$kind != "text", .columns$results)
    names_out <- c(vapply(results, `[[`, "", "name"), "refusal")
    out <- terra::rast(x, nlyrs = length(names_out))
    names(out) <- names_out
    # The categories and colours go with the layers, into the file too.
    for (column in results) {
        if (column$kind == "class") {
            codes <- seq_along(column$classes) - 1
            categories <- data.frame(value = codes, class = column$classes)
            names(categories)[2] <- column$name
            terra::set.cats(out, layer = column$name, value = categories)
            terra::coltab(out, layer = match(column$name, names_out)) <-
                data.frame(value = codes, col = class_colours(column$name, column$classes))
        }
    }
    kinds <- .columns$refusals
    terra::set.cats(out, layer = "refusal",
                    value = data.frame(value = kinds$code, refusal = kinds$name))
    terra::readStart(x)
    on.exit(terra::readStop(x), add = TRUE)
    # The index as the double it is, unless the caller chose a data type.
    options <- list(...)
    if (is.null(options$wopt$datatype)) {
        options$wopt$datatype <- "FLT8S"
    }
    blocks <- do.call(terra::writeStart,
                      c(list(out, filename = filename, overwrite = overwrite), options))
    # terra's blocks, cut to about a million cells each: terra sizes its
    # blocks by the memory it may use, which on a large machine can be the
    # whole raster, and rating a block takes several copies of it.
    step <- max(1L, as.integer(2^20 %/% max(1, terra::ncol(x))))
    for (i in seq_len(blocks$n)) {
        last <- blocks$row[i] + blocks$nrows[i] - 1L
        for (row in seq(blocks$row[i], last, by = step)) {
            nrows <- min(step, last - row + 1L)
            values <- terra::readValues(x, row = row, nrows = nrows, mat = TRUE)
            terra::writeValues(out, rate_cells(values, places, results, missing), row, nrows)
        }
    }
    terra::writeStop(out)
}
