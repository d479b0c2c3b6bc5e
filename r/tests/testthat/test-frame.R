test_that("rate_frame finds the readings by name, keeps the other columns and the row names", {
    stations <- data.frame(Station = c("Hill", "North", "Low"),
                           ` Rainfall ` = c(0, 3, 3), TEMPERATURE = c(30, 25, 71),
                           humidity = c(20, 40, 40), wind = c(20, 15, 15),
                           days_since_rain = c(0, 5, 5), check.names = FALSE,
                           row.names = c("a", "b", "c"))
    rated <- rate_frame(stations)
    expect_equal(row.names(rated), c("a", "b", "c"))
    expect_equal(rated[names(stations)], stations)
    expect_equal(rated[setdiff(names(rated), names(stations))],
                 rate(c(30, 25, 71), c(20, 40, 40), c(20, 15, 15), c(0, 5, 5), c(0, 3, 3)),
                 ignore_attr = TRUE)
    expect_equal(rated$error[3], "Please enter a valid temperature value.")
})

test_that("rate_frame refuses what is not a frame of readings", {
    expect_error(rate_frame(list(temperature = 30)), "data frame")
    expect_error(rate_frame(data.frame(temperature = 1, humidity = 1, wind = 1,
                                       days_since_rain = 1)),
                 "the header has no column 'rainfall'")
    expect_error(rate_frame(data.frame(temperature = 1, humidity = 1, wind = 1, Wind = 2,
                                       days_since_rain = 1, rainfall = 1)),
                 "names column 'wind' twice")
    expect_error(rate_frame(data.frame(temperature = factor(30), humidity = 1, wind = 1,
                                       days_since_rain = 1, rainfall = 1)),
                 "temperature: a factor")
})

test_that("a frame column named like a result is kept beside it, with a warning", {
    frame <- data.frame(rating = "mine", temperature = 30, humidity = 20, wind = 20,
                        days_since_rain = 0, rainfall = 0)
    expect_warning(rated <- rate_frame(frame), "'rating' is kept")
    expect_equal(rated[[1]], "mine")
    expect_equal(rated[[8]], 70L)
})
