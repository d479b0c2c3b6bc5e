skip_if_not_installed("terra")

readings_raster <- function(values, nrows, ncols) {
    x <- terra::rast(nrows = nrows, ncols = ncols, nlyrs = 5,
                     names = c("temperature", "humidity", "wind", "days_since_rain", "rainfall"))
    terra::values(x) <- values
    x
}

test_that("a raster is rated cell by cell as rate() rates the cells", {
    n <- 12 * 20
    values <- cbind(round(spread(n, -5, 75, sqrt(2)), 1), round(spread(n, 0, 105, sqrt(3)), 2),
                    spread(n, 0, 80, sqrt(5)), floor(spread(n, -1, 21, sqrt(7))),
                    round(spread(n, -1, 90, sqrt(11)), 1))
    values[c(3, 50), 2] <- NA
    rated <- rate_raster(readings_raster(values, 12, 20))
    expect_equal(names(rated), c("fdi", "rating", "danger_class", "discomfort", "comfort_class",
                                 "refusal"))
    expected <- rate(values[, 1], values[, 2], values[, 3], values[, 4], values[, 5])
    got <- terra::values(rated, dataframe = FALSE)
    expect_equal(got[, "fdi"], expected$fdi)
    expect_equal(got[, "rating"], as.double(expected$rating))
    expect_equal(got[, "discomfort"], as.double(expected$discomfort))
    expect_equal(got[, "danger_class"], as.double(as.integer(expected$danger_class) - 1))
    expect_equal(got[, "comfort_class"], as.double(as.integer(expected$comfort_class) - 1))
    refusal <- got[, "refusal"]
    expect_equal(refusal[c(3, 50)], c(4, 4))
    expect_equal(refusal == 0, expected$error == "")
    expect_true(any(refusal == 2))
    # The classes are categories with a colour each, told apart.
    danger <- terra::cats(rated)[[3]]
    expect_equal(danger[[2]], c("Blue", "Green", "Yellow", "Orange", "Red"))
    colours <- terra::coltab(rated)[[3]]
    expect_equal(nrow(unique(colours[, -1])), 5)
    expect_equal(terra::cats(rated)[[6]]$refusal[1:5], refusal_kinds()$name[1:5])
})

test_that("a raster larger than the memory terra may use is rated in blocks, the same", {
    n <- 300 * 40
    values <- cbind(rep(seq(-5, 74, length.out = 300), 40), 30, 25, 4, 2)
    x <- readings_raster(values, 300, 40)
    whole <- terra::values(rate_raster(x))
    old <- terra::terraOptions(print = FALSE)
    on.exit(terra::terraOptions(steps = old$steps, todisk = old$todisk, progress = old$progress))
    terra::terraOptions(todisk = TRUE, steps = 7, progress = 0)
    file <- tempfile(fileext = ".tif")
    rated <- rate_raster(x, filename = file)
    # terra hands out that many blocks for such a raster.
    probe <- terra::rast(x, nlyrs = 6)
    expect_equal(terra::writeStart(probe, tempfile(fileext = ".tif"))$n, 7)
    terra::writeStop(probe)
    expect_equal(terra::values(terra::rast(file)), whole, ignore_attr = TRUE)
    expect_equal(terra::sources(rated), normalizePath(file))
})

test_that("layers are found by name or given, and a missing one is named", {
    x <- readings_raster(cbind(30, 20, 20, 0, 0), 1, 1)
    names(x) <- c("t2m", "Humidity", "wind", "days_since_rain", "rain")
    expect_error(rate_raster(x), "the raster has no column 'temperature'")
    rated <- rate_raster(x, layers = c(temperature = "t2m", rainfall = "rain"))
    expect_equal(unname(terra::values(rated)[, "rating"]), 70)
    expect_error(rate_raster(x, layers = c(temperature = "t3m", rainfall = "rain")),
                 "no layer 't3m'")
    expect_error(rate_raster(x, layers = c(temp = "t2m")), "named by reading")
    expect_error(rate_raster(data.frame(x = 1)), "SpatRaster")
})
