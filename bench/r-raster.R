# Rates a generated raster of readings with veldra::rate_raster (block by
# block, from and to GeoTIFF files) or the same cells with veldra::rate on
# vectors, and prints cells per second. Run by bench/r-raster.sh, which
# measures the peak memory of each run.
#
#   Rscript r-raster.R make FILE ROWS COLS | raster FILE OUT | vectors FILE
args <- commandArgs(trailingOnly = TRUE)
suppressPackageStartupMessages({
    library(veldra)
    library(terra)
})
terraOptions(progress = 0)
readings <- c("temperature", "humidity", "wind", "days_since_rain", "rainfall")

if (args[1] == "make") {
    # Station-like readings to a tenth, written block by block, the same on
    # every run: the fractional parts of the multiples of an irrational
    # step, one step a reading.
    spread <- function(first, n, lo, hi, step) lo + (hi - lo) * (((first + seq_len(n)) * step) %% 1)
    rows <- as.integer(args[3])
    cols <- as.integer(args[4])
    x <- rast(nrows = rows, ncols = cols, nlyrs = 5, names = readings)
    blocks <- writeStart(x, args[2], overwrite = TRUE, wopt = list(datatype = "FLT8S"))
    for (i in seq_len(blocks$n)) {
        n <- blocks$nrows[i] * cols
        first <- (blocks$row[i] - 1) * cols
        values <- cbind(round(spread(first, n, -5, 48, sqrt(2)), 1),
                        round(spread(first, n, 3, 100, sqrt(3)), 1),
                        round(spread(first, n, 0, 90, sqrt(5)), 1),
                        floor(spread(first, n, -1, 31, sqrt(7))),
                        round(spread(first, n, -1, 80, sqrt(11)), 1))
        writeValues(x, values, blocks$row[i], blocks$nrows[i])
    }
    invisible(writeStop(x))
} else if (args[1] == "raster") {
    x <- rast(args[2])
    seconds <- system.time(rated <- rate_raster(x, filename = args[3], overwrite = TRUE))[["elapsed"]]
    cat(sprintf("rate_raster: %d cells in %.1f s, %.2f M cells/s, in blocks of %d rows\n",
                ncell(x), seconds, ncell(x) / seconds / 1e6, 2^20 %/% ncol(x)))
} else if (args[1] == "vectors") {
    x <- rast(args[2])
    v <- values(x)
    seconds <- system.time(rated <- rate(v[, 1], v[, 2], v[, 3], v[, 4], v[, 5]))[["elapsed"]]
    cat(sprintf("rate on vectors: %d cells in %.1f s, %.2f M cells/s\n", nrow(v), seconds,
                nrow(v) / seconds / 1e6))
}
