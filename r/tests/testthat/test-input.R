# What rate() takes and refuses: R's types, recycling, NA, NaN and Inf.

test_that("types that are not readings give clear errors", {
    cases <- list(
        list = list(list(30), "not a list|a list"),
        factor = list(factor("30"), "a factor is not a reading"),
        date = list(as.Date("2024-01-05"), "a Date is not a reading"),
        logical = list(TRUE, "not logical"),
        complex = list(1i, "not complex")
    )
    for (name in names(cases)) {
        expect_error(rate(cases[[name]][[1]], 20, 20, 5, 3), cases[[name]][[2]], info = name)
    }
    expect_error(rate(30, 20, 20, 5, factor(3)), "rainfall: a factor")
})

test_that("readings recycle by R's rules and lengths that do not divide are refused", {
    rated <- rate(c(20, 25, 30, 35), c(30, 40), 20, 5, 3)
    expect_equal(rated, rate(c(20, 25, 30, 35), c(30, 40, 30, 40), rep(20, 4), rep(5, 4), rep(3, 4)))
    expect_error(rate(c(20, 25, 30), c(30, 40), 20, 5, 3), "do not recycle")
    expect_equal(nrow(rate(numeric(), 20, 20, 5, 3)), 0)
    expect_equal(rate(matrix(c(20, 30), 1), 20, 20, 5, 3), rate(c(20, 30), 20, 20, 5, 3))
})

test_that("NA is a missing reading named in its message, first in field order", {
    rated <- rate(c(30, NA, 30, NA_real_), c(20, 20, NA, NA), 20, c(5, 5, 5, NA), 3)
    expect_equal(rated$error, c("", "the temperature reading is missing",
                                "the humidity reading is missing",
                                "the temperature reading is missing"))
    expect_true(all(is.na(rated$fdi[-1])) && all(is.na(rated$rating[-1])))
    expect_equal(rate(30, 20, 20, NA, 3)$error, "the days_since_rain reading is missing")
    expect_equal(rate(NA_character_, "20", "20", "5", "3")$error,
                 "the temperature reading is missing")
    expect_equal(rate(30L, NA_integer_, 20L, 5L, 3L)$error, "the humidity reading is missing")
    expect_equal(rate(30, 20, 20, 5, NA)$error, "the rainfall reading is missing")
})

test_that("NaN and the infinities give veldra-rate's messages for their texts", {
    values <- c(NaN, Inf, -Inf)
    texts <- c("nan", "inf", "-inf")
    for (reading in 1:5) {
        readings <- list(30, 20, 20, 5, 3)
        readings[[reading]] <- values
        as_numbers <- do.call(rate, readings)
        readings[[reading]] <- texts
        expect_equal(as_numbers, do.call(rate, readings))
        expect_true(all(nzchar(as_numbers$error)) || reading >= 4)
    }
    program_rows <- veldra_rate_rows(list(temperature = texts, humidity = "20", wind = "20",
                                          days_since_rain = "5", rainfall = "3"))
    expect_same_results(rate(values, 20, 20, 5, 3), program_rows)
})

test_that("the result columns and classes are the rating library's", {
    rated <- rate(c(30, 10), 20, 20, 0, 0)
    expect_equal(names(rated), result_columns()$name)
    expect_equal(names(rated), c("fdi", "rating", "danger_class", "discomfort", "comfort_class",
                                 "error"))
    expect_true(is.ordered(rated$danger_class) && is.ordered(rated$comfort_class))
    expect_equal(levels(rated$danger_class), c("Blue", "Green", "Yellow", "Orange", "Red"))
    expect_true(rated$danger_class[1] > "Yellow")
    expect_equal(as.character(max(rated$danger_class)), "Orange")
    expect_equal(rated$rating[1], 70L)
    expect_equal(rated$fdi[1], 69.98484848484848)
    expect_equal(refusal_kinds()$name[refusal_kinds()$code == 4], "missing")
})
