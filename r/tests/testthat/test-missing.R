# Missing-value markers: a table's -999 refused as a missing reading when
# the user names it, by the rule veldra-rate --missing follows.

rows <- list(temperature = c("25", "25", "-999", "25", "-999.0", "n/a", " n/a "),
             humidity = c("-999", "40", "40", "-9.99e2", "40", "40", "40"),
             wind = c("20", "-999", "20", "20", "20", "20", "20"),
             days_since_rain = "5", rainfall = "3")

test_that("the markers refuse what veldra-rate --missing refuses, and nothing without them", {
    without <- do.call(rate, rows)
    expect_equal(without$rating[1:3], c(466L, 42L, -982L))
    expect_true(all(without$error[1:5] == ""))
    expect_same_results(without, veldra_rate_rows(rows))

    marked <- do.call(rate, c(rows, list(missing = c(-999, "n/a"))))
    expect_equal(marked$error, sprintf("the %s reading is missing",
                                       c("humidity", "wind", "temperature", "humidity",
                                         "temperature", "temperature", "temperature")))
    expect_true(all(is.na(marked$rating)))
    expect_same_results(marked, veldra_rate_rows(rows, c("--missing", "-999", "--missing", "n/a")))
})

test_that("numbers and texts are marked alike, in frames and rasters too", {
    numbers <- rate(c(25, -999), c(-999, 40), 20, 5, 3, missing = -999)
    expect_equal(numbers$error, c("the humidity reading is missing",
                                  "the temperature reading is missing"))
    frame <- data.frame(station = c("a", "b"), temperature = c("25", "-999"),
                        humidity = c("40", "40"), wind = "20", days_since_rain = "5",
                        rainfall = "3")
    expect_equal(rate_frame(frame, missing = "-999")$error,
                 c("", "the temperature reading is missing"))
    expect_error(rate(25, 40, 20, 5, 3, missing = list(-999)), "missing must be")
    skip_if_not_installed("terra")
    x <- terra::rast(nrows = 1, ncols = 2, nlyrs = 5,
                     names = c("temperature", "humidity", "wind", "days_since_rain", "rainfall"))
    terra::values(x) <- cbind(c(25, -999), 40, 20, 5, 3)
    refusal <- unname(terra::values(rate_raster(x, missing = -999))[, "refusal"])
    expect_equal(refusal, c(0, 4))
})
