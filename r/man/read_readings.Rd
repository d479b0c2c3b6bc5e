\name{read_readings}
\alias{read_readings}
\title{Read a table of readings as veldra-rate reads it}
\description{
Reads a table with \command{veldra-rate}'s own reader, keeping every cell
as the text in the file, so that \code{\link{rate_frame}} rates exactly
what \command{veldra-rate} rates.
}
\usage{
read_readings(file, delimiter = ",")
}
\arguments{
  \item{file}{the path of the table.}
  \item{delimiter}{the character between cells: \code{","}, \code{";"} (as
    spreadsheets save tables where the comma is the decimal separator) or
    \code{"\\t"}.}
}
\details{
The table is read as \command{veldra-rate} reads it: quoted cells with
delimiters, quotes and line breaks; CR LF, LF or CR line ends; empty lines
skipped; a UTF-8 byte order mark dropped; UTF-16 after its byte order mark
(as Notepad saves "Unicode") read as such. The header must name the five
reading columns; where it names none but would when split at another
delimiter, the error says which to give.

A row with fewer cells than the header gets \code{NA} for the missing ones,
and one with more loses the extra ones; both are refused by
\code{\link{rate_frame}} with \command{veldra-rate}'s message, and a
warning says which rows they are. R's strings cannot hold a NUL byte: each is
read as U+FFFD, with a warning, so that a reading holding one is still
refused rather than read as another number.
}
\value{
A data frame of character columns named by the header.
}
\examples{
file <- tempfile(fileext = ".csv")
writeLines(c("date,temperature,humidity,wind,days_since_rain,rainfall",
             "2024-01-05,41.599999999999994,15,40.1,12.299999999999999,51.199999999999996"),
           file)
stations <- read_readings(file)
rate_frame(stations)
}
