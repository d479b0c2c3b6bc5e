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
    # Station-like readings to a tenth, written block by block.
    rows <- as.integer(args[3])
    cols <- as.integer(args[4])
    x <- rast(nrows = rows, ncols = cols, nlyrs = 5, names = readings)
    blocks <- writeStart(x, args[2], overwrite = TRUE, wopt = list(datatype = "FLT8S"))
    set.seed(1)
    for (i in seq_len(blocks$n)) {
        n <- blocks$nrows[i] * cols
        values <- cbind(round(runif(n, -5, 48), 1), round(runif(n, 3, 100), 1),
                        round(runif(n, 0, 90), 1), sample(-1:30, n, TRUE),
                        round(runif(n, -1, 80), 1))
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
